#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/input_handlers.h"
#include "engine/object.h"
#include "engine/ui_graphic.h"

namespace torvane {

// The base of the controls (buttons, toggles): the interactable flag and the colour of
// the target graphic by state (normal, pressed, disabled), applied through the
// graphic's StateTint by each layout that reaches it.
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

  // Sets the tint for the state, given whether the canvas groups above let it interact
  // (UiSystem use only: the layout knows that for every element it reaches, which saves a
  // walk up the parents per control and frame).
  void ApplyTint(bool groupsInteractable);

 protected:
  void Awake() override;
  void OnDisable() override;
  void ApplyTint();

 private:
  bool pressed = false;
};

}  // namespace torvane
