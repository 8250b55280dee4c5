#pragma once

#include <string>

namespace torvane {

// The installation's unique identifier: a random UUID made on first use and kept in its
// own user-only file in the data folder, beside (not inside) the save files, so a reset of
// the saves keeps it. It identifies the player to the leaderboard server and so is a
// credential: never log it.
class DeviceId {
 public:
  static constexpr const char* FileName = "device_id";

  // Valid until Reset; the same text for the whole run.
  static const std::string& Get();
  // Forgets the cached value (tests and a changed data folder); the file stays.
  static void Reset();
  // A fresh random UUID (version 4), lowercase.
  static std::string MakeUuid();
  static bool IsValid(const std::string& text);
};

}  // namespace torvane
