#pragma once

#include <functional>

namespace torvane {

// Whether the device has any network it could reach the internet through: an interface
// other than loopback that is up and has an address. Says nothing about whether a
// given server answers.
class NetworkReachability {
 public:
  static bool IsReachable();
  // Replaces the device query (tests); an empty function restores it.
  static void SetSource(std::function<bool()> source);
};

}  // namespace torvane
