/*
 * Holds a JSON object in one shared state that Open fills from a file and Save writes back.
 * Setters go through Put, which marks the state dirty only when a value really changes, and Save
 * writes nothing while it is clean. Getters answer a missing key or a value of the wrong kind with
 * the caller's default.
 */
#include "engine/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/file_util.h"
#include "engine/json_text.h"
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
  // Cleared before reading, so each early return below leaves an empty store bound to the new
  // path. Unsaved changes from an earlier Open are dropped.
  s.values = nlohmann::json::object();
  s.dirty = false;
  bool tooLarge = false;
  auto content = ReadWholeFile(path, MaxFileBytes, &tooLarge);
  if (tooLarge) Log::Warning("Preferences file " + path + " is larger than " + std::to_string(MaxFileBytes) +
                             " bytes; starting with defaults");
  if (!content) return;
  // A deeper tree would end the program at its first save, which writes it out recursively.
  auto parsed = JsonNestsDeeperThan(*content, MaxNesting) ? nlohmann::json(nlohmann::json::value_t::discarded)
                                                          : nlohmann::json::parse(*content, nullptr, false);
  // Valid JSON such as a list is refused too, since values are looked up by key.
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

namespace {

// Setting what is already there (every start sets the language again) leaves the file alone.
void Put(const std::string& key, nlohmann::json value) {
  auto& s = State();
  auto it = s.values.find(key);
  // A whole number read back from the file is unsigned; it is the same value all the same.
  const bool sameKind = it != s.values.end() && (it->type() == value.type() ||
                                                 (it->is_number_integer() && value.is_number_integer()));
  // The kind counts because JSON numbers compare by value: 1.0 equals a stored integer 1, yet must
  // still replace it.
  if (sameKind && *it == value) return;
  s.values[key] = std::move(value);
  s.dirty = true;
}

}  // namespace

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
  // Read wide first, so 3000000000 gives the default instead of a wrapped int.
  auto value = it->get<long long>();
  if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
  return static_cast<int>(value);
}

void Preferences::SetInt(const std::string& key, int value) { Put(key, value); }

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  auto& v = State().values;
  auto it = v.find(key);
  // Integers are accepted, so a stored 2 reads as 2.0; GetInt does not take a stored 2.0.
  if (it == v.end() || !it->is_number()) return defaultValue;
  return it->get<float>();
}

void Preferences::SetFloat(const std::string& key, float value) { Put(key, value); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  auto& v = State().values;
  auto it = v.find(key);
  if (it == v.end() || !it->is_string()) return defaultValue;
  return it->get<std::string>();
}

void Preferences::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool Preferences::Save() {
  auto& s = State();
  // Without a path, before Open or after Close, there is nowhere to write, and that counts as
  // success.
  if (!s.dirty || s.path.empty()) return true;
  // A failed write leaves dirty set, so the next Save tries again.
  if (!AtomicWriteFile(s.path, s.values.dump(2))) return false;
  s.dirty = false;
  return true;
}

}  // namespace torvane
