/*
 * Holds a line of text and directs typed input to one field at a time. Focus stores the field in a
 * pointer shared by all fields, and the static functions forward to it. Disabling or destroying
 * the field clears that pointer, so it does not outlive its target.
 */
#include "engine/ui_input_field.h"

#include "engine/utf8.h"

namespace torvane {
namespace {
InputField* focused = nullptr;
}

void InputField::SetText(const std::string& text) {
  // Cleared without raising the event, so listeners hear once, with the final text.
  value.clear();
  TypeText(text);
}

void InputField::TypeText(const std::string& text) {
  std::string accepted = value;
  size_t length = utf8::Length(accepted);
  for (char32_t cp : utf8::Decode(text)) {
    if (CharacterLimit != 0 && length >= CharacterLimit) break;
    // Skipped characters do not count towards the limit.
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029) continue;
    utf8::Append(accepted, cp);
    ++length;
  }
  value = std::move(accepted);
  Changed();
}

void InputField::Backspace() {
  if (value.empty()) return;
  utf8::PopBack(value);
  Changed();
}

void InputField::Changed() {
  // The shown text is updated before the listeners run.
  if (Text* text = TextComponent.Get()) text->Value = value;
  OnValueChanged.Raise(value);
}

void InputField::Focus() {
  if (IsInteractable()) focused = this;
}

void InputField::Unfocus() {
  if (focused == this) focused = nullptr;
}

bool InputField::IsFocused() const { return focused == this; }
InputField* InputField::Focused() { return focused; }

void InputField::TypeIntoFocused(const std::string& text) {
  if (focused) focused->TypeText(text);
}

void InputField::BackspaceFocused() {
  if (focused) focused->Backspace();
}

void InputField::OnPointerClick(PointerEventData&) { Focus(); }

void InputField::OnDisable() {
  Unfocus();
  Selectable::OnDisable();
}

void InputField::OnDestroy() { Unfocus(); }

}  // namespace torvane
