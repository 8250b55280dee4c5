/*
 * Answers the current board index, or 0 when the query is unset or throws.
 */
#include "board/board_hooks.h"

#include "core/game_events.h"

namespace torvane {

int BoardQueries::CurrentBoardIndex() {
  try {
    return GameQueries::CurrentBoardIndex ? GameQueries::CurrentBoardIndex() : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace torvane
