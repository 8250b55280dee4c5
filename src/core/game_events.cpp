/*
 * Supplies the default GameQueries answer: the active scene's index is the board.
 */
#include "core/game_events.h"

#include "engine/scene_manager.h"

namespace torvane {

std::function<int()> GameQueries::CurrentBoardIndex = [] { return SceneManager::ActiveSceneIndex(); };

}  // namespace torvane
