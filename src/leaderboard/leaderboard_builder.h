#pragma once

#include <memory>

#include "platform/hosted_services.h"

namespace torvane {

class GRPCLeaderboardManager;
class LeaderboardManager;
class LeaderboardMenuPanel;
class LeaderboardNameChangeMenuPanel;

struct Leaderboards {
  GRPCLeaderboardManager* Server = nullptr;
  LeaderboardManager* Hosted = nullptr;
  LeaderboardMenuPanel* Menu = nullptr;
  LeaderboardNameChangeMenuPanel* Rename = nullptr;
};

// Builds both leaderboard clients, the main screen's rank button, the leaderboard menu and
// the rename panel, and registers the two menus with the interface hub (call it after the
// hub). services: the hosted back end; none makes the local stand-in in the data folder.
// The pointers are valid until the objects are destroyed.
Leaderboards CreateLeaderboards(std::shared_ptr<HostedServices> services = nullptr, int rowCount = 100);

}  // namespace torvane
