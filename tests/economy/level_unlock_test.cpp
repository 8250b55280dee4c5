/*
 * Checks what a new board costs, when an unlock is refused, and how the travel buttons on a board
 * use both. Purchases and travel go through the map manager, which takes board numbers from 1,
 * while scenes and the saved list of open boards use indices from 0: unlocking board 3 saves and
 * loads index 2. Coin changes, warnings, menu calls and board events share one journal, so a test
 * can check their exact order. The button tests rebuild their buttons with each board and follow
 * the one on screen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "economy/level_test_support.h"
#include "economy/map_manager.h"
#include "economy/map_manager_level_buttons.h"
#include "engine/ui_image.h"
#include "engine/ui_text.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;

// The costs in the table go up to 10^37, and from 10^19 on they no longer fit a 64-bit integer.
BigInteger TenTo(int exponent) { return BigInteger::Pow(10, exponent); }

class LevelUnlockTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    coinsChanged = Player::OnCoinsChanged.Subscribe(
        [this](const BigInteger& coins) { journal.push_back("coins " + coins.ToString()); });
  }
  // Reads the stored value, not the save system's state in memory. A missing key and a value that
  // is not an integer list both come back as an empty list.
  static std::vector<int32_t> UnlockedOnDisk() {
    std::optional<SaveValue> value = OnDisk(SaveKeys::UnlockedLevels);
    if (!value || !value->AsIntList()) return {};
    return *value->AsIntList();
  }

  // The journal belongs to a base class, so it exists before these two take its address and is
  // destroyed after them.
  RecordingWarnings warnings{&journal};
  RecordingMapNeighbours neighbours{&journal};
  Subscription coinsChanged;
};

TEST_F(LevelUnlockTest, EachBoardCostsTenTimesTheLastWithTwoSteepeningsLateOn) {
  LaunchGame(1);
  const struct {
    int Board;
    int Exponent;
  } table[] = {{1, 7}, {2, 8}, {3, 9}, {9, 15}, {10, 19}, {11, 23}, {12, 30}, {13, 37}};
  // The cost grows tenfold per board up to board 9, by 10^4 for boards 10 and 11, and by 10^7 for
  // boards 12 and 13.
  for (const auto& row : table) {
    SCOPED_TRACE(row.Board);
    EXPECT_EQ(map->GetBoardLevelUnlockCost(row.Board), TenTo(row.Exponent));
  }
  map->BaseNextlevelCost = 25;
  EXPECT_EQ(map->GetBoardLevelUnlockCost(2), BigInteger(250));
  EXPECT_EQ(map->GetBoardLevelUnlockCost(0), BigInteger(25)) << "no negative powers";

  map->BaseNextlevelCost = 10000000;
  EXPECT_EQ(map->GetBoardLevelUnlockCostAndStatus(2), std::make_pair(false, TenTo(8)));
  EXPECT_EQ(map->GetBoardLevelUnlockCostAndStatus(1), std::make_pair(true, TenTo(7)));
  EXPECT_EQ(MapManager::GetLastUnlockedBoardIndex(), 0);
}

TEST_F(LevelUnlockTest, RefusalsComeInTheirOrderAndChargeNothing) {
  Player* player = LaunchGame(4);
  OpenBoards({0, 1});
  // Board 5 does not exist, skips board 3 and is too dear: only the first reason is given.
  map->AttemptToLoadBoard(5);
  // Board 4 skips board 3 and is too dear.
  map->AttemptToLoadBoard(4);
  // Boards 1 and 2 are open, so board 3 is next in order and only its price of 10^9 against 100
  // coins stands in the way.
  map->AttemptToLoadBoard(3);
  Engine::RunFrames(5, Step);
  EXPECT_THAT(journal, ElementsAre("warn WARNING_COMING_SOON", "warn WARNING_UNLOCK_BOARDS_IN_ORDER",
                                   "warn WARNING_NOT_ENOUGH_MONEY"));
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
  EXPECT_THAT(SaveSystem::LoadUnlockedLevels(), ElementsAre(0, 1));
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 0);
}

TEST_F(LevelUnlockTest, AnUnlockPaysOpensTheBoardOnDiskAndTravelsThereAnnouncingItBeforeTheBoardIsReplaced) {
  Player* player = LaunchGame(4, 1'000'000'005);
  OpenBoards({0, 1});
  // Board 3 costs 10^9, which leaves 5 coins. All the effects below happen inside this call,
  // before a frame has passed.
  ASSERT_TRUE(map->UnlockBoard(3));
  EXPECT_THAT(journal, ElementsAre("coins 5", "review 10", "analytics 3", "changing 2 level2_ on 0", "close map",
                                   "unlocked 3 on 0"));
  EXPECT_EQ(player->GetCoins(), BigInteger(5));
  EXPECT_THAT(UnlockedOnDisk(), ElementsAre(0, 1, 2));
  // Nothing may be left waiting for a later save: the unlock has already written the list and the
  // payment.
  EXPECT_FALSE(SaveSystem::SaveRequired());
  EXPECT_FALSE(SaveSystem::GameSaveRequired());
  EXPECT_EQ(MapManager::GetLastUnlockedBoardIndex(), 2);
  // One frame to load the board and three more until it is reported.
  EXPECT_EQ(FramesUntil("changed 2"), 4);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);

  // Back to an open board: no payment, no unlock.
  journal.clear();
  map->AttemptToLoadBoard(1);
  EXPECT_EQ(FramesUntil("changed 0"), 4);
  EXPECT_THAT(journal, ElementsAre("changing 0 level0_ on 2", "close map", "build 0", "changed 0"));
  EXPECT_EQ(player->GetCoins(), BigInteger(5));
}

// The board's two travel buttons, as a board scene holds them.
class LevelButtonsTest : public LevelUnlockTest {
 protected:
  void Build(int board) {
    GameObject* object = GameObject::Create("NextButton");
    // The handler stays inactive until its image, texts and colours are wired, so it cannot start
    // with empty references.
    object->SetActive(false);
    next = object->AddComponent<NextLevelHandler>();
    next->buttonImage = object->AddComponent<Image>();
    next->buttonImage->Tint = SceneColour;
    next->NextLevelCostText = GameObject::Create("Cost", object)->AddComponent<Text>();
    next->NextLevelNextLevelText = GameObject::Create("Next", object)->AddComponent<Text>();
    next->NextLevelUnlockedText = GameObject::Create("Unlocked", object)->AddComponent<Text>();
    next->NextLevelLockedIcon = GameObject::Create("Lock", object);
    next->canAffordColor = Afford;
    next->cannotAffordColor = CannotAfford;
    object->SetActive(true);
    // The first board has no way back. prev is not reset there and keeps pointing at a button of a
    // board that is gone, so use it only while a later board is on screen.
    if (board > 0) prev = GameObject::Create("PrevButton")->AddComponent<PrevLevelHandler>();
  }
  Player* Launch(int boards, int64_t coins = 100) {
    return LaunchGame(boards, coins, [this](int board) { Build(board); });
  }
  static bool Shown(const Ref<Text>& text) { return text->GetGameObject().ActiveSelf(); }
  Color Tint() const { return next->buttonImage->Tint; }

  static constexpr Color SceneColour{0.2f, 0.2f, 0.9f, 1};
  static constexpr Color Afford{0.1f, 0.9f, 0.1f, 1};
  static constexpr Color CannotAfford{0.9f, 0.1f, 0.1f, 1};
  NextLevelHandler* next = nullptr;
  PrevLevelHandler* prev = nullptr;
};

TEST_F(LevelButtonsTest, ALockedNextBoardShowsItsCostAndTintsOnlyWhenAffordabilityChanges) {
  Player* player = Launch(3);
  EXPECT_FALSE(next->IsNextLevelUnlocked());
  EXPECT_EQ(next->NextLevelCostText->Value, "100m");
  EXPECT_TRUE(next->NextLevelLockedIcon->ActiveSelf());
  EXPECT_TRUE(Shown(next->NextLevelCostText));
  Engine::RunFor(1, Step);
  EXPECT_EQ(Tint(), SceneColour) << "the scene's colour stands until the coins first reach the cost";

  // This gives 100,000,100 coins, just over the price. The tint fades: it is between the two
  // colours after 0.25 s and complete by 0.55 s.
  player->AddCoins(TenTo(8), false, false, false);
  Engine::RunFor(0.25, Step);
  EXPECT_NE(Tint(), SceneColour);
  EXPECT_NE(Tint(), Afford);
  Engine::RunFor(0.3, Step);
  EXPECT_EQ(Tint(), Afford);
  // Taking 101 leaves 99,999,999, one coin short of the price.
  player->RemoveCoins(101);
  Engine::RunFor(0.6, Step);
  EXPECT_EQ(Tint(), CannotAfford);
}

TEST_F(LevelButtonsTest, AClickInTheBoardsFirstSecondIsIgnoredAndALaterOneBuysTheNextBoard) {
  Player* player = Launch(3, 100'000'000);
  Engine::RunFor(0.5, Step);
  next->OnClick();
  // Five frames are one more than a board change needs, so a click that had been accepted would
  // show in the journal.
  Engine::RunFrames(5, Step);
  EXPECT_TRUE(journal.empty());
  Engine::RunFor(0.5, Step);
  // The board is now just over a second old: 0.5 s, five frames and another 0.5 s. The coins equal
  // the price exactly, which is enough.
  next->OnClick();
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  EXPECT_EQ(FramesUntil("changed 1"), 4);

  // On board 2, whose next board is locked, the previous-board button goes back.
  ASSERT_NE(prev, nullptr);
  journal.clear();
  // This board was built only a few frames ago, so the previous-board button does not share the
  // next button's first-second wait.
  prev->OnClick();
  EXPECT_EQ(FramesUntil("changed 0"), 4);
  // Board 1's next board is open now: it shows that, at once in the colour of an open board.
  EXPECT_TRUE(next->IsNextLevelUnlocked());
  EXPECT_FALSE(next->NextLevelLockedIcon->ActiveSelf());
  EXPECT_FALSE(Shown(next->NextLevelCostText));
  EXPECT_FALSE(Shown(next->NextLevelNextLevelText));
  EXPECT_TRUE(Shown(next->NextLevelUnlockedText));
  // The player has no coins left, so this colour comes from the board being open and not from
  // affordability.
  EXPECT_EQ(Tint(), Afford);
  journal.clear();
  // The reload started a new first second, so the wait is needed again before clicking.
  Engine::RunFor(1, Step);
  next->OnClick();
  EXPECT_EQ(FramesUntil("changed 1"), 4);
  EXPECT_EQ(player->GetCoins(), BigInteger(0)) << "travel to an open board is free";
}

TEST_F(LevelButtonsTest, TheLastBoardsNextButtonSaysMoreBoardsAreComing) {
  // The coins exceed the 10^8 that board 2 would cost, so the warning can only come from the board
  // not existing.
  Launch(1, 1'000'000'000);
  Engine::RunFor(1, Step);
  next->OnClick();
  Engine::RunFrames(5, Step);
  EXPECT_THAT(journal, ElementsAre("warn WARNING_COMING_SOON"));
}

}  // namespace
}  // namespace torvane::testing
