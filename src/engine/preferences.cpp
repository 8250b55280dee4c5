#include "engine/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "engine/log.h"

namespace torvane {
namespace {
struct PreferenceState {
  std::string path;
  nlohmann::json values = nlohmann::json::object();
  bool dirty = false;
};
PreferenceState& State() {
  static PreferenceState state;
  return state;
}
}  // namespace

void Preferences::Open(const std::string& path) {
  auto& s = State();
  s.path = path;
  s.values = nlohmann::json::object();
  s.dirty = false;
  auto content = ReadWholeFile(path);
  if (!content) return;
  auto parsed = nlohmann::json::parse(*content, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Warning("Preferences file " + path + " is damaged; starting with defaults");
    return;
  }
  s.values = std::move(parsed);
}

void Preferences::Close() {
  Save();
  State() = PreferenceState();
}

bool Preferences::HasKey(const std::string& key) { return State().values.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (State().values.erase(key) > 0) State().dirty = true;
}

void Preferences::DeleteAll() {
  State().values = nlohmann::json::object();
  State().dirty = true;
}

int Preferences::GetInt(const std::string& key, int defaultValue) {
  auto& v = State().values;
  auto it = v.find(key);
  if (it == v.end() || !it->is_number_integer()) return defaultValue;
  auto value = it->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
  return static_cast<int>(value);
}

void Preferences::SetInt(const std::string& key, int value) {
  State().values[key] = value;
  State().dirty = true;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  auto& v = State().values;
  auto it = v.find(key);
  if (it == v.end() || !it->is_number()) return defaultValue;
  return it->get<float>();
}

void Preferences::SetFloat(const std::string& key, float value) {
  State().values[key] = value;
  State().dirty = true;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  auto& v = State().values;
  auto it = v.find(key);
  if (it == v.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  State().values[key] = value;
  State().dirty = true;
}

bool Preferences::Save() {
  auto& s = State();
  if (!s.dirty || s.path.empty()) return true;
  if (!AtomicWriteFile(s.path, s.values.dump(2))) return false;
  s.dirty = false;
  return true;
}

}  // namespace torvane
