/*
 * Tracks whether the control is held and writes the matching colour into the target graphic's
 * StateTint, at once on pointer events and again whenever a layout passes in the state of the
 * groups.
 */
#include "engine/ui_selectable.h"

#include "engine/game_object.h"
#include "engine/ui_system.h"

namespace torvane {

bool Selectable::IsInteractable() const { return Interactable && UiSystem::IsInteractable(GetGameObject()); }

void Selectable::Awake() {
  if (!TargetGraphic) TargetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  pressed = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pressed = false;
  ApplyTint();
}

// Layouts pass over a disabled control, so its pressed or disabled tint would otherwise stay on
// the graphic.
void Selectable::OnDisable() {
  pressed = false;
  if (Graphic* g = TargetGraphic.Get()) g->StateTint = Color::White();
}

void Selectable::ApplyTint() { ApplyTint(UiSystem::IsInteractable(GetGameObject())); }

void Selectable::ApplyTint(bool groupsInteractable) {
  Graphic* g = TargetGraphic.Get();
  if (!g) return;
  if (!Interactable || !groupsInteractable) {
    g->StateTint = DisabledTint;
  } else {
    g->StateTint = pressed ? PressedTint : NormalTint;
  }
}

}  // namespace torvane
