#pragma once

#include <cstddef>
#include <string>

namespace torvane {

// Installation settings (server addresses, URLs, timings) from "settings.json" in the
// data folder, over built-in defaults. Each subsystem asks with its own default, so a
// missing file or key changes nothing.
class Settings {
 public:
  // A settings file is a few hundred bytes; a larger one than this is damaged.
  static constexpr size_t MaxFileBytes = 1u << 20;
  // Reads the file; a missing file is fine, a damaged one is logged and ignored.
  static void Load(const std::string& path);
  static void Clear();

  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static double GetDouble(const std::string& key, double defaultValue);
  static long long GetInt(const std::string& key, long long defaultValue);
  static bool GetBool(const std::string& key, bool defaultValue);

  // Tests and tools set values directly.
  static void SetString(const std::string& key, const std::string& value);
  static void SetDouble(const std::string& key, double value);
  static void SetBool(const std::string& key, bool value);
};

}  // namespace torvane
