/*
 * Keeps one widget's text in step with the current locale: it listens from enable to disable, and
 * enabling again refreshes the text, which makes up for changes missed in between.
 */
#include "services/localization_text_component.h"

#include "services/localization_language_manager.h"

namespace torvane {

void LocalizedTextComponent::Bind(std::string newKey, TextWriter newWriter) {
  key = std::move(newKey);
  writer = std::move(newWriter);
  // A disabled component is left alone here, since OnEnable writes the text later.
  if (LocalizationLanguageManager::IsInitialized() && IsActiveAndEnabled()) RefreshString();
}

void LocalizedTextComponent::RefreshString() {
  if (key.empty()) return;
  currentText = LocalizationLanguageManager::GetLocalizedText(key);
  if (writer) writer(currentText);
}

void LocalizedTextComponent::OnEnable() {
  localeChanged = LocalizationLanguageManager::OnLocaleChanged.Subscribe([this](const Locale&) { RefreshString(); });
  // Before start-up there is no table yet; the start-up refreshes every text.
  if (LocalizationLanguageManager::IsInitialized()) RefreshString();
}

void LocalizedTextComponent::OnDisable() { localeChanged.Reset(); }

}  // namespace torvane
