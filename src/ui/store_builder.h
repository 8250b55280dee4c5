#pragma once

#include "engine/game_object.h"

namespace torvane {

class PersistentUIManager;

// Builds the store with its free and gem-priced entries, the store reminder, the wheel of
// fortune, the automatic-merge menu and the delete-gear question under the hub's menus, with
// the store and wheel buttons on the main screen, and joins them to the hub. Call it once,
// right after the hub is created, before the first frame.
void CreateStoreMenus(PersistentUIManager& hub);

// The automatic-merge hold button and the button of its menu, on a board's canvas. Call it
// while the board scene is built.
void CreateGigaMergeButton(GameObject& boardCanvas);

}  // namespace torvane
