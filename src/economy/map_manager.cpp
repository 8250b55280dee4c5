/*
 * Prices boards, sells the next locked one and sends the player to open ones. A board number comes
 * in through AttemptToLoadBoard, which reads the saved unlock list and either loads the board or
 * passes it to UnlockBoard. The list is read afresh for each question, so no copy here can fall
 * out of step with the save.
 */
#include "economy/map_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/level_manager.h"
#include "economy/map_manager_links.h"
#include "economy/player.h"
#include "engine/log.h"
#include "engine/scene_manager.h"

namespace torvane {
namespace {

constexpr float ReviewPromptDelaySeconds = 10;

void Warn(const char* key) {
  const std::string text = LocalizedText::Get(key);
  if (IWarningToasts* toasts = WarningToasts::Get()) {
    toasts->ShowMessageWarningToUser(text, 0);
  } else {
    Log::Info("Warning for the player: " + text);
  }
}

void CloseMapMenu() {
  if (IMapMenu* map = MapMenu::Get()) map->CloseMapMenu();
}

}  // namespace

void MapManager::Awake() { ClaimInstance(); }

void MapManager::OnDestroy() { ReleaseInstance(); }

// With the default base of 10^7, board 9 costs 10^15. Board 10 costs 10^19: one more factor of 10,
// plus 1000^1. Board 12 costs 10^30: 10^18 from the first line, 1000^3 from the second and 1000^1
// from the third.
BigInteger MapManager::GetBoardLevelUnlockCost(int boardLevel) const {
  const int n = std::max(boardLevel, 1);
  BigInteger cost = BigInteger(BaseNextlevelCost) * BigInteger::Pow(10, n - 1);
  if (n >= 10) cost = cost * BigInteger::Pow(1000, n - 9);
  if (n >= 12) cost = cost * BigInteger::Pow(1000, n - 11);
  return cost;
}

bool MapManager::IsBoardIndexUnlocked(int boardIndex) {
  const std::vector<int32_t> unlocked = SaveSystem::LoadUnlockedLevels();
  return std::find(unlocked.begin(), unlocked.end(), boardIndex) != unlocked.end();
}

std::pair<bool, BigInteger> MapManager::GetBoardLevelUnlockCostAndStatus(int boardNum) const {
  return {IsBoardIndexUnlocked(boardNum - 1), GetBoardLevelUnlockCost(boardNum)};
}

void MapManager::AttemptToLoadBoard(int boardNum) {
  if (IsBoardIndexUnlocked(boardNum - 1)) {
    LoadBoard(boardNum);
  } else {
    UnlockBoard(boardNum);
  }
}

void MapManager::LoadBoard(int boardNum) {
  LevelManager::LoadLevel(boardNum - 1);
  CloseMapMenu();
}

bool MapManager::UnlockBoard(int boardNum) {
  if (boardNum < 1) {
    Log::Error("There is no board number " + std::to_string(boardNum));
    return false;
  }
  if (boardNum > SceneManager::SceneCount()) {
    Warn(LocalizationKeys::WarningComingSoon);
    return false;
  }
  // Boards open in order, so the size of the list is also the highest open number. With three
  // boards open, number 4 passes and number 5 is refused.
  if (boardNum > static_cast<int>(SaveSystem::LoadUnlockedLevels().size()) + 1) {
    Warn(LocalizationKeys::WarningUnlockBoardsInOrder);
    return false;
  }
  Player* player = Player::Instance();
  const BigInteger cost = GetBoardLevelUnlockCost(boardNum);
  if (!player) {
    Log::Error("No player to pay for board " + std::to_string(boardNum));
    return false;
  }
  if (!player->CanAfford(cost)) {
    Warn(LocalizationKeys::WarningNotEnoughMoney);
    return false;
  }
  // Every refusal has returned by now, so coins are taken only for a board that will open.
  player->RemoveCoins(cost);
  SaveSystem::UnlockLevel(boardNum - 1);
  if (IReviewPrompt* review = ReviewPrompt::Get()) review->ShowRequestReviewPopup(ReviewPromptDelaySeconds);
  if (IBoardAnalytics* analytics = BoardAnalytics::Get()) analytics->BoardUnlockedEvent(boardNum);
  LevelManager::LoadLevel(boardNum - 1);
  CloseMapMenu();
  // LoadLevel has only requested the scene for the next frame, so these handlers still run on the
  // old board.
  OnBoardUnlocked.Raise(boardNum);
  return true;
}

int MapManager::GetLastUnlockedBoardIndex() { return static_cast<int>(SaveSystem::LoadUnlockedLevels().size()) - 1; }

void MapManager::OpenMapMenuPanel() {
  if (IMapMenu* map = MapMenu::Get()) map->OpenMapMenu();
}

}  // namespace torvane
