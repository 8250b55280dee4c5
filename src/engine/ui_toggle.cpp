/*
 * Flips a flag on click and mirrors it in the checkmark's enabled state, which is updated before
 * listeners hear of the change.
 */
#include "engine/ui_toggle.h"

namespace torvane {

void Toggle::Awake() {
  Selectable::Awake();
  ShowCheckmark();
}

void Toggle::SetIsOn(bool value) {
  // Lets a listener set the same value again without raising another event.
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  OnValueChanged.Raise(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (Graphic* g = Checkmark.Get()) g->SetEnabled(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace torvane
