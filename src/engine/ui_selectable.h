#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/ui_graphic.h"

namespace torvane {

// The base of the controls (buttons, toggles): the interactable flag and the colour of
// the target graphic by state (normal, pressed, disabled), applied through the
// graphic's StateTint each frame.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool Interactable = true;
  // Taken from the object's own graphic at creation when not set.
  Ref<Graphic> TargetGraphic;
  Color NormalTint = Color::White();
  Color PressedTint = Color(0.78f, 0.78f, 0.78f, 1);
  Color DisabledTint = Color(0.78f, 0.78f, 0.78f, 0.5f);

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void ApplyTint();

 private:
  bool pressed = false;
};

}  // namespace torvane
