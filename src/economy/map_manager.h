#pragma once

#include <cstdint>
#include <utility>

#include "core/big_integer.h"
#include "engine/event.h"
#include "engine/singleton.h"

namespace torvane {

// Which boards are open and what the next one costs; opens boards in order for coins and
// travels between open ones. Boards are counted from 1 here (board number = scene index + 1);
// the saved list of unlocked boards holds indices and always holds 0. Main thread.
class MapManager : public Singleton<MapManager> {
 public:
  using BoardUnlocked = Event<int>;  // the board's number
  static inline BoardUnlocked OnBoardUnlocked;

  // Scene: the cost of board 1, from which every other board's cost follows.
  int64_t BaseNextlevelCost = 10000000;

  // BaseNextlevelCost x 10^(n - 1), times 1000^(n - 9) from board 10 on, and times
  // 1000^(n - 11) again from board 12 on. Numbers below 1 cost what board 1 costs.
  BigInteger GetBoardLevelUnlockCost(int boardLevel) const;
  // Whether the board is open, and its cost.
  std::pair<bool, BigInteger> GetBoardLevelUnlockCostAndStatus(int boardNum) const;
  // An open board loads; any other is bought (UnlockBoard).
  void AttemptToLoadBoard(int boardNum);
  void LoadBoard(int boardNum);
  // Refuses, with the first warning that applies, a board beyond the last one there is, a
  // board that skips one still locked, and a board the player cannot pay. Otherwise pays,
  // opens the board (both save files written at once), reports it, travels there and
  // announces it; the announcement runs while the old board is still on screen.
  bool UnlockBoard(int boardNum);
  static int GetLastUnlockedBoardIndex();
  static bool IsBoardIndexUnlocked(int boardIndex);
  void OpenMapMenuPanel();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace torvane
