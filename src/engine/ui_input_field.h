#pragma once

#include <cstddef>
#include <string>

#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_selectable.h"
#include "engine/ui_text.h"

namespace torvane {

// A single-line text input: a click gives it the keyboard, typed text (from the window's
// text events, or TypeText in tests) is added up to CharacterLimit characters (code
// points; 0 means no limit). Line breaks and control characters are never taken.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  // Shows Value; set when built.
  Ref<Text> TextComponent;
  size_t CharacterLimit = 0;
  Event<std::string> OnValueChanged;

  const std::string& GetText() const { return value; }
  // Replaces the text (cut to the limit).
  void SetText(const std::string& text);
  void TypeText(const std::string& text);
  void Backspace();

  void Focus();
  void Unfocus();
  bool IsFocused() const;
  // The field that has the keyboard, if any; valid until it is destroyed or loses it.
  static InputField* Focused();
  // Where the window's text events go.
  static void TypeIntoFocused(const std::string& text);
  static void BackspaceFocused();

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Changed();
  std::string value;
};

}  // namespace torvane
