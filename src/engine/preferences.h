#pragma once

#include <cstddef>
#include <string>

namespace torvane {

// A small file-backed key-value store for settings that live outside the save files
// (the selected locale, for example). Values are kept in memory and written by Save.
class Preferences {
 public:
  // The file holds the chosen language; a larger one than this is damaged.
  static constexpr size_t MaxFileBytes = 1u << 20;
  // Its values are flat; a file nested deeper than this is damaged too.
  static constexpr size_t MaxNesting = 8;
  // Loads the file (a missing or damaged file starts empty) and saves to it from now on.
  static void Open(const std::string& path);
  static void Close();

  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);

  // Writes the file when something changed; false when the write failed.
  static bool Save();
};

}  // namespace torvane
