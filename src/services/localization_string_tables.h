#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torvane {

struct Locale {
  std::string Code;        // "en", "de": also names the locale's file, "<Code>.json"
  std::string NativeName;  // the language's own name ("Deutsch"), shown by the settings menu
  bool operator==(const Locale&) const = default;
};

using StringTable = std::unordered_map<std::string, std::string>;

// The string tables on disk: "locales.json" lists the locales in the game's order, and each
// locale's file holds its tables by name ({"Translations": {"KEY": "text", ...}}).
class LocalizationStringTables {
 public:
  static constexpr const char* LocaleListFile = "locales.json";
  static constexpr const char* FolderSetting = "strings_dir";

  // The folder setting, by default the bundled assets/strings.
  static std::string Folder();
  // The listed locales in order; a missing or damaged list gives none, and an entry with a
  // bad or repeated code is skipped. Both are logged.
  static std::vector<Locale> LoadLocales(const std::string& folder);
  // One table of one locale; empty (logged) when the file or the table is missing or damaged.
  static StringTable LoadTable(const std::string& folder, const Locale& locale, const std::string& tableName);
  // Letters, digits, '-' and '_' only: a code becomes part of a file name.
  static bool IsValidLocaleCode(std::string_view code);
};

}  // namespace torvane
