#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formatter_extension.h"
#include "engine/event.h"
#include "engine/object.h"
#include "services/localization_string_tables.h"

namespace torvane {

class LocalizedTextComponent;

// Chooses the locale at start-up (the saved choice, else the first of the list), remembers
// the player's choice in the preference store, rotates through the locales, announces every
// change and answers key lookups from the "Translations" table of the current locale.
// Everything is static except the two start-up hooks; Initialize runs the start-up.
class LocalizationLanguageManager {
 public:
  using LocaleChanged = std::function<void(const Locale&)>;
  // Raised by ChangeLocale with the new locale.
  static inline Event<const Locale&> OnLocaleChanged;

  static constexpr const char* LocalizationTableName = "Translations";
  static constexpr const char* DefaultPlayerPreferenceKey = "selected-locale";

  // Reads the locale list from the strings folder, selects the start-up locale, serves texts
  // (also to LocalizedText) from now on and refreshes the scene's localized texts. Once per run.
  static void Initialize();
  // Forgets locales, tables and the selection and stops serving texts (the preference key stays).
  static void Shutdown();
  static bool IsInitialized();

  // The key's text in the current locale; the empty text, logged, when the table lacks it.
  static std::string GetLocalizedText(const std::string& key);
  static std::string GetLocalizedTime(int64_t seconds, bool doublePrecision, bool preciseSeconds, bool spaced);
  // Fills "{index}", "{index:formatter}" and "{index:formatter(options)}" from the arguments;
  // a placeholder with a bad index or an unknown formatter is left as written (logged).
  static std::string FormatText(std::string_view text, const std::vector<FormatValue>& arguments);

  // The current locale; an empty one when no locale could be loaded.
  static Locale GetLocale();
  // Selects a locale of the list, stores its index and raises OnLocaleChanged. A locale that
  // is not in the list is ignored (logged).
  static void ChangeLocale(const Locale& locale);
  // The next locale of the list, after the last the first.
  static void RotateLanguage();

  static const std::string& PlayerPreferenceKey();
  static void SetPlayerPreferenceKey(const std::string& key);

  virtual ~LocalizationLanguageManager() = default;

  // Start-up hook: collects the scene's localized texts and returns the saved locale (the
  // first one when nothing, or an index outside the list, is saved).
  virtual Locale GetStartupLocale(const std::vector<Locale>& availableLocales);
  // Start-up hook, after the selection is made: stores the selection's index and refreshes
  // the collected localized texts.
  virtual void PostInitialization();

 private:
  static int IndexOf(const Locale& locale);
  static void StoreSelectedIndex();
  static std::optional<std::string> FormatPlaceholder(std::string_view placeholder,
                                                      const std::vector<FormatValue>& arguments);

  std::vector<Ref<LocalizedTextComponent>> _localizeStringEvents;
};

}  // namespace torvane
