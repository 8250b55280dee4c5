#pragma once

#include <vector>

#include "engine/game_object.h"

namespace torvane {

class TutorialManager;
class Tile;

// Builds the tutorial over the interface: its own buy button with the power-1 showcase where the
// market's is, the instructions and the hand. tile is where the first gear must go. While the
// guided steps run, hiddenDuringTutorial is hidden; hiddenUntilWarmupEnds stays hidden until
// the warmup ends, and its first is the achievements button the last step points at. Call it
// once per run, after the hub, the market and the first board. Returns the tutorial in charge;
// valid until it ends (it removes itself then).
TutorialManager* CreateTutorial(Tile* tile, const std::vector<GameObject*>& hiddenDuringTutorial,
                                const std::vector<GameObject*>& hiddenUntilWarmupEnds);

}  // namespace torvane
