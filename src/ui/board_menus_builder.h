#pragma once

namespace torvane {

class PersistentUIManager;

// Builds the away-reward dialog with its handler, the board-tier manager with its main-screen
// button and its menu, and the board map with one entry per board and its main-screen button;
// the menus go under the hub and register with it. Call once after the hub, with the number
// of boards of the build list.
void CreateAwayRewardTiersAndMap(PersistentUIManager& hub, int boardCount);

}  // namespace torvane
