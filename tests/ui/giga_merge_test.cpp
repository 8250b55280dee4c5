/*
 * Holds the giga merge and checks what its routine does to stalls, tiles, coins and warnings.
 * After a hold delay a pass buys gears into free stalls, moves stall gears onto equal gears or
 * empty tiles, and then merges equal pairs on the board up to a limit set by the saved option.
 * Tests call Start first, arrange gears with Put, begin the hold and look at the result after a
 * set game time. The last suites cover the option's limit table and the menu that saves the
 * option.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "board/giga_merge_master.h"
#include "board/tile.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "store_test_support.h"

namespace torvane::testing {
namespace {

using market::GigaMergeMaster;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GigaMergeTest : public StoreTest {
 protected:
  void Start(int64_t coins, const std::function<void()>& prepare = {}) {
    LaunchStore(coins, false, prepare);
    merge = GameObject::Create("GigaMerge")->AddComponent<GigaMergeMaster>();
    // A fixed seed makes the routine's random choices the same in each run.
    merge->Seed(11);
    Engine::Step(Step);
  }
  // A gear of that power into the first free stall, settled; then onto a tile if one is named.
  GearHandler* Put(int power, const char* tile = nullptr) {
    // Works without coins too, which the test that starts with 0 relies on. A purchased gear needs
    // about half a second to land, so 0.7 s lets it settle before it is moved or used.
    GearHandler* gear = market->BuyItem(power, true, "ad", 0);
    RunFor(0.7);
    if (tile) {
      auto* location = Engine::Find(tile)->GetComponent<Tile>();
      gear->MoveGear(*location, RestingRotation(location));
      RunFor(0.7);
    }
    return gear;
  }
  static int PowerOn(const char* tile) {
    GearHandler* gear = Engine::Find(tile)->GetComponent<Tile>()->GetGear();
    // An empty tile counts as 0, so sums over tiles can show that nothing is there. The tile
    // itself must exist in the layout.
    return gear ? gear->GetGearPower() : 0;
  }
  static int StallsTaken() {
    int taken = 0;
    for (const char* stall : {"stall_1", "stall_2", "stall_3"}) taken += GearIn(stall) ? 1 : 0;
    return taken;
  }
  // The limit is in game seconds, so the speed of the machine does not matter. The condition is
  // asked once more after the loop, so one met in the last frame still counts.
  template <typename Predicate>
  static bool RunUntilTrue(Predicate done, double limit) {
    const double end = Time::GameTime() + limit;
    while (!done() && Time::GameTime() < end) Engine::Step(Step);
    return done();
  }
  GigaMergeMaster* merge = nullptr;
};

TEST_F(GigaMergeTest, AHoldShorterThanItsDelayDoesNothing) {
  Start(100);
  merge->GigaMergeStart();
  // The hold delay ends between 0.45 s and 0.55 s, as the next test shows. The 2 s after the stop
  // prove that nothing was left scheduled.
  RunFor(0.45);
  merge->GigaMergeStop();
  RunFor(2);
  EXPECT_EQ(StallsTaken(), 0);
  EXPECT_THAT(TakeWarnings(), IsEmpty());
}

TEST_F(GigaMergeTest, FreeStallsAreFilledFirstOneGearATenthOfASecondApart) {
  Start(100);
  const double start = Time::GameTime();
  merge->GigaMergeStart();
  // Gears are due at about 0.5, 0.6 and 0.7 s, and the samples fall between those times. They are
  // all measured from one start, so frame rounding does not add up.
  for (const auto& [after, taken] : {std::pair{0.45, 0}, std::pair{0.55, 1}, std::pair{0.66, 2}, std::pair{0.76, 3}}) {
    RunUntil(start + after);
    EXPECT_EQ(StallsTaken(), taken) << after << " s into the hold";
  }
  EXPECT_EQ(PowerOn("tile_a") + PowerOn("tile_b"), 0) << "no stall gear has moved yet";
  EXPECT_EQ(SaveSystem::LoadPurchasedGearCount(), 3);
}

TEST_F(GigaMergeTest, AGearOutOfReachEndsItAtOnceThoughEqualGearsStand) {
  // With no coins the first purchase fails, and that ends the routine before the pair of 2s is
  // looked at.
  Start(0);
  Put(2, "tile_a");
  Put(2, "tile_b");
  merge->GigaMergeStart();
  RunFor(0.45);
  EXPECT_THAT(TakeWarnings(), IsEmpty());
  RunFor(0.1);
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_MONEY>"));
  EXPECT_FALSE(merge->IsRunning());
  RunFor(2);
  // Both tiles in one number: 2 * 10 + 2 = 22 means that neither gear moved or merged.
  EXPECT_EQ(PowerOn("tile_a") * 10 + PowerOn("tile_b"), 22);
}

TEST_F(GigaMergeTest, AStallGearMergesOntoItsTwinsStallBeforeAnEmptyTile) {
  Start(100);
  Put(3);
  Put(3);
  Put(5);
  GearHandler* arriving = GearIn("stall_1");
  // All three stalls are full, so there is nothing to buy first and the 3 in stall 1 can move as
  // soon as the delay is over.
  merge->GigaMergeStart();
  RunFor(1.3);
  EXPECT_EQ(GearIn("stall_1"), nullptr);
  ASSERT_NE(GearIn("stall_2"), nullptr);
  // The gear that moved is the same object with its power raised from 3 to 4; the one that stood
  // in stall 2 is gone.
  EXPECT_EQ(GearIn("stall_2"), arriving) << "the gear that arrives survives";
  EXPECT_EQ(GearIn("stall_2")->GetGearPower(), 4);
}

TEST_F(GigaMergeTest, ATwinStillFlyingIntoItsStallIsNoTarget) {
  Start(100);
  Put(3);
  Put(6, nullptr);
  // Unlike Put, this does not wait, so the gear is still in the air when the hold begins. Stalls 1
  // and 2 are taken, which leaves stall 3.
  market->BuyItem(3, true, "ad", 0);  // into stall 3, arriving in half a second
  // The first stall's 3 cannot wait for its twin's landing: it takes an empty tile.
  merge->touchHoldDelaySeconds = 0;
  merge->GigaMergeStart();
  RunFor(0.9);
  EXPECT_EQ(GearIn("stall_1"), nullptr);
  // Either tile will do: one holds the 3 and the other is empty, so the sum is 3.
  EXPECT_EQ(PowerOn("tile_a") + PowerOn("tile_b"), 3);
}

TEST_F(GigaMergeTest, ABoardMergeOfOneLevelTakesPartInTheNextLevelsMergeOfThePass) {
  // Three tiles, so that a 1 and a 1 make the second 2 of the board.
  std::string error;
  // The layout must be replaced before Start, which launches the board from it. A text that does
  // not parse makes value() throw and fails the test here.
  layout = BoardLayout::Parse(R"({
    "name": "Three tiles",
    "mainGears": [{"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}],
    "tiles": [
      {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
      {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a", "tile_c"]},
      {"name": "tile_c", "position": [4.5, 0], "order": 2, "neighbours": ["tile_b"]}
    ],
    "stalls": [
      {"name": "stall_1", "position": [-1.5, -2]},
      {"name": "stall_2", "position": [0, -2]},
      {"name": "stall_3", "position": [1.5, -2]}
    ],
    "trashCan": {"name": "trash_can", "position": [3, -2]}
  })",
                              "three tiles", error)
               .value();
  Start(100);
  Put(1, "tile_a");
  Put(1, "tile_b");
  Put(2, "tile_c");
  // 5, 6 and 7 match nothing and the three tiles are full, so only board merges are possible: 1
  // and 1 make a 2, which then merges with the other 2 into a 3.
  Put(5);
  Put(6);
  Put(7);
  merge->GigaMergeStart();
  EXPECT_TRUE(
      RunUntilTrue([] { return PowerOn("tile_a") == 3 || PowerOn("tile_b") == 3 || PowerOn("tile_c") == 3; }, 2.5));
  // A later pass would need a freed stall or a moved stall gear; three taken stalls show that both
  // merges came from the board alone.
  EXPECT_EQ(StallsTaken(), 3) << "in the pass in which no stall gear could move";
}

// A gear that is out of play (under a blocker, or held by the player's other finger) is no
// target and no half of a pair: the stall's 3 takes the empty tile, the board's 2s stay apart.
TEST_F(GigaMergeTest, LeavesAloneAGearUnderABlockerOrInThePlayersHand) {
  const struct {
    const char* name;
    bool held;       // else blocked
    bool stallGear;  // a stall gear looks for a target; else the board pairs its gears
  } cases[] = {
      {"blocked, stall phase", false, true},
      {"blocked, board phase", false, false},
      {"held, stall phase", true, true},
      {"held, board phase", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(100);
    // A Ref turns null when its gear is destroyed, so the test can ask afterwards whether the gear
    // was merged away.
    const Ref<GearHandler> aside(Put(c.stallGear ? 3 : 2, "tile_b"));
    if (!c.stallGear) Put(2, "tile_a");
    // In the stall cases the 3 has its twin on tile_b. In the board cases both tiles hold 2s, so
    // none of 3, 5 and 6 can go anywhere.
    for (int power : {3, 5, 6}) Put(power);
    // Coins for one more gear: the routine ends at the pass after the one that is watched.
    player->RemoveCoins(player->GetCoins() - market->GetGearBuyPrice());
    const Vector2 onScreen = Camera::Main()->WorldToScreenPoint(aside->GetTransform().Position()).XY();
    if (c.held) {
      // The press and the move need a frame each, and the 30 pixels of movement turn the press
      // into a drag.
      Input::PushPointerDown(1, onScreen);
      Engine::Step(Step);
      Input::PushPointerMove(1, onScreen + Vector2(30, 0));
      Engine::Step(Step);
      ASSERT_EQ(aside->GetGearState(), GearState::Moving) << "in the player's hand";
    } else {
      Engine::Find("tile_b")->GetComponent<Tile>()->IsTileBlocked = true;
    }
    // Throws away warnings from the setup, so the check below sees only those of the hold.
    TakeWarnings();
    merge->touchHoldDelaySeconds = 0;
    merge->GigaMergeStart();
    RunFor(2);
    EXPECT_TRUE(aside) << "merged away";
    EXPECT_EQ(Engine::Find("tile_b")->GetComponent<Tile>()->GetGear(), aside.Get());
    // The expectation above does not stop the test, so a gear that is gone must not be
    // dereferenced here.
    if (aside) {
      EXPECT_EQ(aside->GetGearPower(), c.stallGear ? 3 : 2);
    }
    EXPECT_EQ(PowerOn("tile_a"), c.stallGear ? 3 : 2) << "the stall's 3 takes the empty tile instead";
    EXPECT_THAT(TakeWarnings(),
                ElementsAre(c.stallGear ? "<WARNING_NOT_ENOUGH_MONEY>" : "<WARNING_GIGAMERGE_COULDNT_MOVE>"));
    // Released before the shutdown, so the next held case does not begin with finger 1 still down.
    if (c.held) Input::PushPointerUp(1, onScreen);
    Engine::Shutdown();
    // The save is deleted too; otherwise the coins and gears of this case would be loaded by the
    // next.
    std::filesystem::remove_all(TempDir() + "/data");
  }
}

// Full stalls whose gears match nothing, and a full board whose only pair is of power 8.
class GigaMergeOptionTest : public GigaMergeTest, public ::testing::WithParamInterface<int> {};

TEST_P(GigaMergeOptionTest, BoundsOnlyTheBoardMerges) {
  const int option = GetParam();
  // The option is saved while the store launches, before the merge component exists.
  Start(100, [option] { SaveSystem::SaveGigaMergeMasterConfigurationSelected(option); });
  Put(8, "tile_a");
  Put(8, "tile_b");
  // 1, 2 and 5 fill the stalls without a twin, and the two 8s fill the board, so the pair of 8s is
  // the only move left.
  Put(1);
  Put(2);
  Put(5);
  TakeWarnings();
  merge->GigaMergeStart();
  RunFor(1.8);
  // Option 1 has the limit 8, which an 8 has already reached; option 2 has 16, so the pair becomes
  // a 9. The 9 may stand on either tile, hence the maximum.
  const bool merges = option >= 2;
  EXPECT_EQ(std::max(PowerOn("tile_a"), PowerOn("tile_b")), merges ? 9 : 8);
  if (!merges) {
    EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_GIGAMERGE_COULDNT_MOVE>"));
  }
}

INSTANTIATE_TEST_SUITE_P(Options, GigaMergeOptionTest, ::testing::Values(1, 2));

struct LimitCase {
  int option;
  int limit;
};
// MergeLimit is static and needs no game, so this suite does without the store fixture.
class MergeLimitTest : public ::testing::TestWithParam<LimitCase> {};
TEST_P(MergeLimitTest, FollowsTheTable) { EXPECT_EQ(GigaMergeMaster::MergeLimit(GetParam().option), GetParam().limit); }
// Options outside 1 to 3 take the nearest limit: -3 gives 8 as option 1 does, and 7 gives 30 as
// option 3 does.
INSTANTIATE_TEST_SUITE_P(Cases, MergeLimitTest,
                         ::testing::Values(LimitCase{-3, 8}, LimitCase{1, 8}, LimitCase{2, 16}, LimitCase{3, 30},
                                           LimitCase{7, 30}));

// Reads the highlight from the tints of the option images, one flag for each in their order, so a
// test can compare the whole row at once.
class GigaMergeMenuTest : public GigaMergeTest {
 protected:
  std::vector<bool> Highlighted() {
    std::vector<bool> lit;
    for (const Ref<Image>& image : hub->GigaMergeMasterMenuPanelUI->optionImages) {
      lit.push_back(image->Tint == hub->GigaMergeMasterMenuPanelUI->selectedColor);
    }
    return lit;
  }
};

TEST_F(GigaMergeMenuTest, AFreshSaveHighlightsTheMiddleOptionAndATapSavesAtOnce) {
  Start(100);
  EXPECT_THAT(Highlighted(), ElementsAre(false, true, false));
  hub->OpenGigaMergeMasterMenu();
  Engine::Find("GigaMergeOption3")->GetComponent<MenuButton>()->OnClick.Raise(nullptr);
  // The tap writes the save before any frame runs; the highlight is checked only after a step.
  EXPECT_EQ(SaveSystem::LoadGigaMergeMasterConfigurationSelected(), 3);
  EXPECT_EQ(GigaMergeMaster::SelectedOption(), 3);
  Engine::Step(Step);
  EXPECT_THAT(Highlighted(), ElementsAre(false, false, true));
}

TEST_F(GigaMergeMenuTest, OpeningItClosesTheStore) {
  Start(100);
  hub->OpenStoreMenu();
  hub->OpenGigaMergeMasterMenu();
  EXPECT_FALSE(hub->IsStoreMenuOpen());
  EXPECT_TRUE(hub->IsGigaMergeMasterMenuOpen());
}

TEST_F(GigaMergeMenuTest, ASavedOptionOutsideTheTableKeepsTheHighlightAndUsesTheTablesLimit) {
  Start(100, [] { SaveSystem::SaveGigaMergeMasterConfigurationSelected(7); });
  // No image stands for option 7, so none is lit. The saved 7 itself is kept, and only the limit
  // lookup brings it into the table's range.
  EXPECT_THAT(Highlighted(), ElementsAre(false, false, false));
  EXPECT_EQ(GigaMergeMaster::SelectedOption(), 7);
  EXPECT_EQ(GigaMergeMaster::MergeLimit(GigaMergeMaster::SelectedOption()), 30);
}

}  // namespace
}  // namespace torvane::testing
