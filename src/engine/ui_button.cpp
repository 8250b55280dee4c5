/*
 * A click raises OnClick only while the button is interactable.
 */
#include "engine/ui_button.h"

namespace torvane {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) OnClick.Raise();
}

}  // namespace torvane
