/*
 * Answers whether the device seems to have a network, from a replacement function when one is set
 * and otherwise by walking the system's interface list.
 */
#include "platform/network_reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace torvane {
namespace {

std::function<bool()>& Source() {
  static std::function<bool()> source;
  return source;
}

bool DeviceHasNetwork() {
  ifaddrs* list = nullptr;
  // A failed query reads as no network.
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    // An interface can be listed without an address, and the family must not be read through null.
    if (!entry->ifa_addr) continue;
    int family = entry->ifa_addr->sa_family;
    bool up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
    found = up && !(entry->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

bool NetworkReachability::IsReachable() { return Source() ? Source()() : DeviceHasNetwork(); }

void NetworkReachability::SetSource(std::function<bool()> source) { Source() = std::move(source); }

}  // namespace torvane
