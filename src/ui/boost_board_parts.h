#pragma once

#include "engine/game_object.h"

namespace torvane {

class SceneBoostPopupsManager;

// The boosts' parts of one board scene: the pop-up manager with the four offer pop-ups (slot 1 on
// the left, slot 2 on the right) and their two countdowns on the board's canvas; a backdrop
// behind the board (centred on it, far larger) that takes the background taps; the ripples.
// Returns the manager; valid until the scene goes.
SceneBoostPopupsManager* BuildBoostBoardParts(GameObject& canvas, float boardCenterX, float boardCenterY);

}  // namespace torvane
