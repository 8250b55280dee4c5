/*
 * Reads the locale list and single string tables from JSON files. Both loaders go through one
 * reader that hands back a parsed object or nothing, and then check the type of each entry. A bad
 * file gives an empty result and a bad entry is skipped, with a log line in both cases, so callers
 * need no error handling of their own.
 */
#include "services/localization_string_tables.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "engine/log.h"
#include "platform/settings.h"

namespace torvane {
namespace {

std::optional<nlohmann::json> ReadJsonObject(const std::string& path) {
  auto content = ReadWholeFile(path);
  if (!content) {
    Log::Error("Cannot read string table file " + path);
    return std::nullopt;
  }
  // The false turns off parse exceptions; a syntax error then comes back as a discarded value.
  auto parsed = nlohmann::json::parse(*content, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("String table file " + path + " is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::string LocalizationStringTables::Folder() {
  return Settings::GetString(FolderSetting, std::string(TORVANE_ASSETS_DIR) + "/strings");
}

bool LocalizationStringTables::IsValidLocaleCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code) {
    // With '.' and '/' left out, a code such as "../x" fails at its first character and cannot
    // lead out of the folder.
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_';
    if (!allowed) return false;
  }
  return true;
}

std::vector<Locale> LocalizationStringTables::LoadLocales(const std::string& folder) {
  std::vector<Locale> locales;
  const std::string path = folder + "/" + LocaleListFile;
  auto list = ReadJsonObject(path);
  if (!list) return locales;
  auto entries = list->find("Locales");
  if (entries == list->end() || !entries->is_array()) {
    Log::Error("Locale list " + path + " has no \"Locales\" array");
    return locales;
  }
  for (const auto& entry : *entries) {
    // value() throws on anything but an object, hence the test; a missing member becomes null and
    // fails the string check below.
    const auto code = entry.is_object() ? entry.value("Code", nlohmann::json()) : nlohmann::json();
    const auto name = entry.is_object() ? entry.value("NativeName", nlohmann::json()) : nlohmann::json();
    if (!code.is_string() || !name.is_string() || !IsValidLocaleCode(code.get<std::string>())) {
      Log::Warning("Skipping a bad entry of the locale list: " + entry.dump());
      continue;
    }
    Locale locale{code.get<std::string>(), name.get<std::string>()};
    // Codes alone are compared and the first entry wins, since two entries with one code would
    // share a file.
    bool repeated = false;
    for (const auto& known : locales) repeated = repeated || known.Code == locale.Code;
    if (repeated) {
      Log::Warning("Skipping a repeated locale of the locale list: " + locale.Code);
      continue;
    }
    // List order is kept, as the language manager selects and saves locales by position.
    locales.push_back(std::move(locale));
  }
  return locales;
}

StringTable LocalizationStringTables::LoadTable(const std::string& folder, const Locale& locale,
                                                const std::string& tableName) {
  StringTable table;
  // Checked here too because a caller can pass any Locale; the empty one that stands for no locale
  // stops here.
  if (!IsValidLocaleCode(locale.Code)) {
    Log::Error("No string table for the locale code \"" + locale.Code + "\"");
    return table;
  }
  const std::string path = folder + "/" + locale.Code + ".json";
  auto file = ReadJsonObject(path);
  if (!file) return table;
  auto entries = file->find(tableName);
  if (entries == file->end() || !entries->is_object()) {
    Log::Error("String table file " + path + " has no table \"" + tableName + "\"");
    return table;
  }
  for (const auto& [key, value] : entries->items()) {
    if (!value.is_string()) {
      Log::Warning("String table " + path + ": the entry " + key + " is not a text");
      continue;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

}  // namespace torvane
