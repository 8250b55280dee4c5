#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"

namespace torvane {

// A text of a scene that shows one localization key in the current locale: it writes the
// text when enabled, when the localization starts and on every locale change.
class LocalizedTextComponent : public Component {
 public:
  using TextWriter = std::function<void(const std::string&)>;

  // Shows the key through the writer (the widget's text setter) from now on; at once when
  // the localization has started.
  void Bind(std::string key, TextWriter writer);
  // Looks the key up again and writes it.
  void RefreshString();
  const std::string& Key() const { return key; }
  const std::string& CurrentText() const { return currentText; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string key;
  TextWriter writer;
  Subscription localeChanged;
  std::string currentText;
};

}  // namespace torvane
