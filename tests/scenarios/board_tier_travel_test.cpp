// Board tiers when the player travels fast: a quick tap on next and then on previous loads two
// boards within a few frames, and each board keeps the tier paid for it.
#include <gtest/gtest.h>

#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "platform/data_folder.h"
#include "platform/save_store.h"
#include "support/game_scenario.h"
#include "ui/board_tier_manager.h"

namespace torvane::testing {
namespace {

class BoardTierTravelScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    FixStoreReminderDraw(0.99);
  }
  // Three boards open; the second has tier 3 and the third tier 2.
  static void PrepareSave() {
    SaveStore game(DataFolder::File(SaveSystem::GameSaveName));
    game.Set(SaveKeys::TutorialState, SaveConversions::FromTutorialState(TutorialState::Finished));
    game.Set(SaveKeys::RateReviewPopupShown, SaveValue::Bool(true));
    game.Set(SaveKeys::UnlockedLevels, SaveValue::IntList({0, 1, 2}));
    ASSERT_TRUE(game.Store(false));
    SaveStore board(DataFolder::File(SaveSystem::SaveName));
    board.Set("level1_board1", SaveValue::Int32(3));
    board.Set("level2_board2", SaveValue::Int32(2));
    ASSERT_TRUE(board.Store(false));
  }
  static int Tier() { return BoardTierManager::Instance()->CurrentBoardTier(); }
};

TEST_F(BoardTierTravelScenario, NextThenPreviousWithinTwoFramesKeepsEachBoardsTier) {
  PrepareSave();
  Launch();
  Run(1.5);
  TapElement("NextBoardButton");
  ASSERT_TRUE(RunUntil([] { return Player::GetGameCurrentBoardIndex() == 1 && Tier() == 3; }, 3));
  Run(1.5);  // past the next button's first moment, when it ignores taps

  TapElement("NextBoardButton");
  ASSERT_TRUE(RunUntil([] { return Player::GetGameCurrentBoardIndex() == 2; }, 0.5));
  // Back before the third board has been announced (three frames after its load).
  TapElement("PrevBoardButton");
  ASSERT_TRUE(RunUntil([] { return Player::GetGameCurrentBoardIndex() == 1; }, 0.5));
  Run(2);
  EXPECT_EQ(Tier(), 3) << "the second board's own tier";
  Quit();

  const SaveEntries board = SaveStore::ReadFile(DataFolder::File(SaveSystem::SaveName)).Entries.value();
  EXPECT_EQ(board.at("level1_board1"), SaveValue::Int32(3));
  EXPECT_EQ(board.at("level2_board2"), SaveValue::Int32(2));
}

}  // namespace
}  // namespace torvane::testing
