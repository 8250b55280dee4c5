/*
 * Keeps one JSON object for the whole process and answers typed lookups from it. Load replaces the
 * object as a whole, while the setters change single keys. A getter falls back to the caller's
 * default when the key is absent or holds another type.
 */
#include "platform/settings.h"

#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "engine/log.h"

namespace torvane {
namespace {
// Created on first use, so static initializers elsewhere can call in. It stays an object
// throughout, which the keyed writes rely on.
nlohmann::json& Values() {
  static nlohmann::json values = nlohmann::json::object();
  return values;
}
}  // namespace

void Settings::Load(const std::string& path) {
  // Emptied first, so the early returns below leave nothing from a previous load.
  Values() = nlohmann::json::object();
  bool tooLarge = false;
  auto content = ReadWholeFile(path, MaxFileBytes, &tooLarge);
  if (tooLarge) Log::Warning("Settings file " + path + " is larger than " + std::to_string(MaxFileBytes) +
                             " bytes; using built-in settings");
  if (!content) return;
  // The false turns exceptions off: malformed text comes back as a discarded value.
  auto parsed = nlohmann::json::parse(*content, nullptr, false);
  // Valid JSON such as [1, 2] is refused too, since it has no keys.
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Warning("Settings file " + path + " is not a JSON object; using built-in settings");
    return;
  }
  Values() = std::move(parsed);
}

void Settings::Clear() { Values() = nlohmann::json::object(); }

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

// An integer such as 5 is accepted and returned as 5.0.
double Settings::GetDouble(const std::string& key, double defaultValue) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_number() ? it->get<double>() : defaultValue;
}

// Stricter than GetDouble: 5.0 in the file is a floating-point number and yields the default.
long long Settings::GetInt(const std::string& key, long long defaultValue) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_number_integer() ? it->get<long long>() : defaultValue;
}

bool Settings::GetBool(const std::string& key, bool defaultValue) {
  auto it = Values().find(key);
  return it != Values().end() && it->is_boolean() ? it->get<bool>() : defaultValue;
}

void Settings::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }
void Settings::SetDouble(const std::string& key, double value) { Values()[key] = value; }
void Settings::SetBool(const std::string& key, bool value) { Values()[key] = value; }

}  // namespace torvane
