#pragma once

#include <string>

namespace torvane {

// The folder that holds saves, settings, preferences and logs:
// --data-dir when given, else $XDG_DATA_HOME/torvane, else ~/.local/share/torvane.
class DataFolder {
 public:
  // Resolves (without creating) the folder from the command-line override, if any.
  static void Configure(const std::string& overridePath = "");
  // Creates the folder (user-only access); false when it cannot be made.
  static bool Ensure();
  static const std::string& Path();
  // A file in the data folder; name is one of the game's fixed names, never outside input.
  static std::string File(const std::string& name);
};

}  // namespace torvane
