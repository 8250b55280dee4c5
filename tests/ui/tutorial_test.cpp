/*
 * Leads a new game through the tutorial by its own buttons, dragged gears and background taps, and
 * checks the state, the visible objects and the saved progress after each step. Start builds the
 * world around a fresh save and collects the objects before the first engine step. Run then moves
 * time on and records the saved state after each step, so a test can compare the whole path at its
 * end. Other tests leave the path: a merge in the wrong place, a missing gear, a full stall, a
 * power reached too early, or a relaunch halfway.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "board/tile.h"
#include "core/save_conversions.h"
#include "core/save_keys.h"
#include "economy/boost_links.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "market_test_support.h"
#include "platform/data_folder.h"
#include "platform/network_reachability.h"
#include "platform/save_store.h"
#include "ui/achievement_manager.h"
#include "ui/tutorial_builder.h"
#include "ui/tutorial_manager.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using TS = TutorialState;

// The touch boost's raiser, the background's tap detector, as a tap or its end would raise it.
void BackgroundTouch(bool boosted) { TouchBoostEvents::OnTouchBoosted.Raise(boosted); }

class TutorialTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    NetworkReachability::SetSource([] { return true; });
    // Counts completions instead of noting one, so that a second raise of the event shows up.
    completed = TutorialEvents::OnTutorialCompleted.Subscribe([this] { ++completions; });
  }
  void TearDown() override {
    MarketTest::TearDown();
    NetworkReachability::SetSource(nullptr);
  }

  // prepare runs on the save before the game reads it; no tutorial state: a new game.
  void Start(int64_t coins = 100, const std::function<void()>& prepare = [] {}) {
    GameObject* persistent = GameObject::Create("Persistent");
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    // The save system must exist before this can write, and the components added below must not
    // have read the save yet.
    prepare();
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<LevelManager>();
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    achievements = CreateAchievements(*hub);
    market = CreateMarket();
    // The scene's builder runs when the scene loads and keeps its own copy of the layout.
    const BoardLayout board = layout;
    SceneManager::SetBuildList({{"Board", [board] {
                                   BuildBoardScene(board);
                                   CreateStallHandler(board);
                                 }}});
    SceneManager::LoadSceneImmediately(0);
    // The first-run reset empties the wallet: the coins go in after it.
    savedStates.clear();
    // Start can run more than once in a test, and entries of the world before must not remain.
    objects.clear();
    for (const char* name : {"BuyButton", "FreeGearButton", "AchievementsButton"}) objects[name] = Engine::Find(name);
    tutorial = CreateTutorial(Engine::Find("tile_a")->GetComponent<Tile>(),
                              {objects["BuyButton"].Get(), objects["FreeGearButton"].Get()},
                              {objects["AchievementsButton"].Get()});
    // Collected before the first step, because in a relaunched game the tutorial ends at once and
    // its objects can no longer be asked for.
    objects["TutorialBuyButton"] = tutorial->buyButton;
    objects["TutorialBuyText"] = tutorial->step1Text;
    objects["TutorialMoveText"] = tutorial->step2Text;
    objects["TutorialMergeText"] = tutorial->step4Text;
    Engine::Step(Step);
    player->SetCoins(coins);
    Record();
  }

  // The saved state as it stands, recorded when it changes.
  static TS RawState() {
    // Writes the save and reads it back from the file, so the answer is what a relaunch would find
    // and not what the manager holds in memory. The states are compared in their saved form. A
    // file without entries or without a known state counts as Prep.
    SaveSystem::SaveGameToDisk();
    SaveReadResult read = SaveStore::ReadFile(DataFolder::File(SaveSystem::GameSaveName));
    if (!read.Entries) return TS::Prep;
    for (TS state : {TS::Step1, TS::Step2, TS::Step25, TS::Step3, TS::Step4, TS::Step5, TS::Step6, TS::WaitForWarmup,
                     TS::Achievements, TS::Finished}) {
      auto it = read.Entries->find(SaveKeys::TutorialState);
      if (it != read.Entries->end() && it->second == SaveConversions::FromTutorialState(state)) return state;
    }
    return TS::Prep;
  }
  void Record() {
    // Only changes are kept. Two changes within one engine step appear as the later one alone,
    // which is why a state that is passed straight through is missing from the list.
    if (savedStates.empty() || savedStates.back() != RawState()) savedStates.push_back(RawState());
  }
  void Run(double seconds) {
    const double end = Time::GameTime() + seconds;
    // The small margin keeps a rounding error in the summed time from adding one more step.
    while (Time::GameTime() < end - 1e-9) {
      Engine::Step(Step);
      Record();
    }
  }
  // A tutorial that was never created reads as finished. Tests that bring it to its end ask for
  // the manager's instance instead.
  TS State() const { return tutorial ? tutorial->TutorialState : TS::Finished; }

  void Buy() {
    // Raises the click on the tutorial's own button, not on the market's, since only this purchase
    // moves the tutorial on.
    objects["TutorialBuyButton"]->GetComponent<MenuButton>()->OnClick.Raise(nullptr);
    Run(0.7);  // the gear grows in its stall
  }
  static IPlayableLocation* Place(const std::string& name) {
    return Engine::Find(name)->GetComponent<IPlayableLocation>();
  }
  void Drag(const std::string& from, const std::string& to) {
    // The callback runs one step for each movement of the finger, so the game sees a drag and not
    // a jump. The second afterwards lets the gear settle and a merge finish.
    testing::DragFinger(Place(from)->GetPosition(), Place(to)->GetPosition(), [this] { Run(Step); });
    Run(1);
  }
  void Taps(int count) {
    for (int i = 0; i < count; ++i) {
      // Each tap is raised together with its end, so 15 taps send 30 events of which 15 count.
      BackgroundTouch(true);
      BackgroundTouch(false);  // the end of a boost counts for nothing
    }
    Run(Step);
  }
  bool Shown(const char* name) {
    GameObject* object = objects[name].Get();
    // An object that has been destroyed counts as not shown, and so does one whose parent is
    // switched off.
    return object && object->ActiveInHierarchy();
  }
  // The first steps of every run: a gear bought and put on the tile, the taps, a second gear.
  void ToStep4() {
    Buy();
    // These assertions leave only this helper; the expectations in the calling test still run
    // after a failure.
    ASSERT_EQ(State(), TS::Step2);
    Drag("stall_1", "tile_a");
    ASSERT_EQ(State(), TS::Step25);
    Taps(15);
    ASSERT_EQ(State(), TS::Step3);
    Buy();
    ASSERT_EQ(State(), TS::Step4);
  }

  std::map<std::string, Ref<GameObject>> objects;
  Subscription completed;
  int completions = 0;
  std::vector<TS> savedStates;
  AchievementManager* achievements = nullptr;
  TutorialManager* tutorial = nullptr;
};

TEST_F(TutorialTest, ANewGameIsLedFromPrepToFinishedSavingEveryStepAndEndsOnce) {
  Start();
  EXPECT_EQ(State(), TS::Step1);
  EXPECT_FALSE(Shown("BuyButton"));
  EXPECT_FALSE(Shown("FreeGearButton"));
  EXPECT_FALSE(Shown("AchievementsButton"));
  EXPECT_TRUE(Shown("TutorialBuyButton"));
  EXPECT_TRUE(Shown("TutorialBuyText"));
  // The showcase has to offer a gear of the lowest power, which is the one the first purchase
  // brings.
  EXPECT_EQ(tutorial->tutorialShopGearShowcase->GetGearPower(), 1);
  Run(0.5);
  const RectTransform* hand = tutorial->touchIconMovement->GetGameObject().GetComponent<RectTransform>();
  EXPECT_TRUE(objects["TutorialBuyButton"]->GetComponent<RectTransform>()->ContainsScreenPoint(
      hand->ScreenBounds().Center()))
      << "the hand points at the buy button";
  // The size is taken in the middle of the movement and compared after a further 0.2 seconds, so a
  // hand that stands still fails.
  const Vector3 scale = hand->GetTransform().LocalScale;
  Run(0.2);
  EXPECT_NE(hand->GetTransform().LocalScale, scale) << "and pulses";

  Buy();
  ASSERT_EQ(State(), TS::Step2);
  // Measured before the run so that the movement's direction can be told: the distance to the tile
  // has to shrink.
  const float before = Vector3::Distance(tutorial->touchIconMovement->WorldPosition(), Place("tile_a")->GetPosition());
  Run(0.3);
  EXPECT_LT(Vector3::Distance(tutorial->touchIconMovement->WorldPosition(), Place("tile_a")->GetPosition()), before)
      << "the hand swipes towards the tile";
  Drag("stall_1", "tile_a");
  Taps(15);
  Buy();
  ASSERT_EQ(State(), TS::Step4);
  EXPECT_TRUE(Shown("TutorialMergeText"));
  // The second gear onto the first, which stands on the tile: merged there, so on to the taps.
  Drag("stall_1", "tile_a");
  EXPECT_EQ(State(), TS::Step6);
  EXPECT_EQ(tutorial->TimesRemainingToTouchScreen(), 15) << "the count starts again";
  // The 15 taps are split so that both sides of the limit are seen: 14 leave the state as it is
  // and the next one ends it.
  Taps(14);
  EXPECT_EQ(State(), TS::Step6);
  Taps(1);
  EXPECT_EQ(State(), TS::WaitForWarmup);
  EXPECT_TRUE(Shown("BuyButton"));
  EXPECT_TRUE(Shown("FreeGearButton"));
  EXPECT_FALSE(Shown("AchievementsButton")) << "hidden until the warmup ends";

  // Power 3 is a new highest but lies below the goal of 4, so the warmup goes on however long it
  // runs.
  player->SetHighestGearPower(3);
  Run(2);
  EXPECT_EQ(State(), TS::WaitForWarmup);
  player->SetHighestGearPower(4);
  // A second new highest within the same wait. Each one starting its own advance would carry the
  // tutorial past the achievements.
  player->SetHighestGearPower(5);
  // The advance comes about a second after the power is reached: not yet at 0.9 seconds, but by
  // 1.1.
  Run(0.9);
  EXPECT_EQ(State(), TS::WaitForWarmup);
  Run(0.2);
  EXPECT_EQ(State(), TS::Achievements);
  EXPECT_TRUE(Shown("AchievementsButton"));
  Run(2);
  EXPECT_EQ(State(), TS::Achievements) << "one advance for the warmup";

  EXPECT_EQ(completions, 0);
  // Opening this menu is the last action asked of the player and completes the tutorial.
  hub->OpenAchievementsMenu();
  Run(Step);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_EQ(Engine::Find("TutorialHand"), nullptr);
  // Step5 passed straight on, so the state it left was Step6.
  EXPECT_THAT(savedStates, ElementsAre(TS::Step1, TS::Step2, TS::Step25, TS::Step3, TS::Step4, TS::Step6,
                                       TS::WaitForWarmup, TS::Achievements, TS::Finished));
  // Five more seconds show that nothing left behind raises the completion again.
  Run(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TutorialTest, AMergeLeftInTheStallAsksForTheMoveOntoTheTile) {
  Start();
  ToStep4();
  // The first gear onto the second, which waits in the stall.
  Drag("tile_a", "stall_1");
  EXPECT_EQ(State(), TS::Step5);
  EXPECT_TRUE(Shown("TutorialMoveText"));
  // The merged gear must end up on the tile before the second round of taps begins, so a merge in
  // the stall costs one more drag.
  Drag("stall_1", "tile_a");
  EXPECT_EQ(State(), TS::Step6);
}

TEST_F(TutorialTest, AnAdvanceWithAGearMissingGoesBackToItsPurchase) {
  Start();
  {
    LogCapture log;
    // The step to Step2 needs a gear to move. Without one the tutorial falls back to Step1 and
    // offers the purchase again, where going on would leave the player with nothing to drag.
    tutorial->NextStep();  // no gear bought yet
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TutorialManager: ExecuteStep: Step2: gearToMerge1: "));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TutorialManager: ExecuteStep: Step2: null cikti"));
  }
  EXPECT_EQ(State(), TS::Step1);
  EXPECT_TRUE(Shown("TutorialBuyButton"));
  Buy();
  EXPECT_EQ(State(), TS::Step2);
  Drag("stall_1", "tile_a");
  Taps(15);
  ASSERT_EQ(State(), TS::Step3);
  // One gear is on the tile, but Step4 needs a second, so the tutorial returns to Step3 and its
  // buy button.
  tutorial->NextStep();  // merging needs two
  EXPECT_EQ(State(), TS::Step3);
  EXPECT_TRUE(Shown("TutorialBuyButton"));
  Buy();
  EXPECT_EQ(State(), TS::Step4);
}

TEST_F(TutorialTest, OnlyTheTutorialsOwnAffordablePurchaseIntoAFreeStallCounts) {
  Start(1);
  Buy();
  EXPECT_EQ(State(), TS::Step1);
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_MONEY>"));
  EXPECT_EQ(StallPowers(), 0);
  // The refused purchase takes nothing: the one coin is still there.
  EXPECT_EQ(player->GetCoins(), BigInteger(1));

  player->SetCoins(1000);
  market->BuyItemWithCoins();  // the market's own gear
  market->BuyItem(2, true, "ad", 0);
  // These three gears fill the stalls and come by other ways than the tutorial's button. None of
  // them may count as its purchase, though gears now stand ready.
  market->BuyItem(1, false, "coin", 0);
  Run(0.5);
  EXPECT_EQ(State(), TS::Step1);
  ASSERT_FALSE(market->HaveEmptyStallSpace());
  // Read after the market's own purchases, so that only the tutorial's button could change it from
  // here on.
  const BigInteger coins = player->GetCoins();
  Buy();
  EXPECT_EQ(State(), TS::Step1) << "no stall: nothing happens";
  EXPECT_EQ(player->GetCoins(), coins);
  EXPECT_THAT(TakeWarnings(), ElementsAre());
}

TEST_F(TutorialTest, OnlyBoostedTapsCountInTheTappingSteps) {
  Start();
  Buy();
  Drag("stall_1", "tile_a");
  ASSERT_EQ(State(), TS::Step25);
  // Thirty events without a boost are twice what the step asks for, yet the count stays at 15. The
  // 14 real taps then leave 1.
  for (int i = 0; i < 30; ++i) BackgroundTouch(false);
  Taps(14);
  EXPECT_EQ(tutorial->TimesRemainingToTouchScreen(), 1);
  EXPECT_EQ(State(), TS::Step25);
  Taps(1);
  EXPECT_EQ(State(), TS::Step3);
  Taps(5);
  EXPECT_EQ(State(), TS::Step3) << "taps outside the tapping steps do nothing";
}

TEST_F(TutorialTest, APowerAlreadyReachedWaitsForTheNextNewHighest) {
  Start();
  ToStep4();
  Drag("stall_1", "tile_a");
  // Raised while the tutorial is still in its tapping step, so no one waits for this event. The
  // warmup listens for a new highest and does not look at the power already reached.
  player->SetHighestGearPower(6);  // before the warmup
  Taps(15);
  ASSERT_EQ(State(), TS::WaitForWarmup);
  // Three seconds are well beyond the wait of about one second that follows a counted power.
  Run(3);
  EXPECT_EQ(State(), TS::WaitForWarmup);
  player->SetHighestGearPower(7);
  Run(1.1);
  EXPECT_EQ(State(), TS::Achievements);
}

TEST_F(TutorialTest, ARelaunchAfterAnyStepEndsTheTutorialAtOnce) {
  for (TS left : {TS::Step1, TS::Step2, TS::Step5, TS::WaitForWarmup, TS::Achievements, TS::Finished}) {
    SCOPED_TRACE(static_cast<int>(left));
    // The fixture's counter runs through the whole loop, and each relaunch has to add exactly one
    // completion, even from a save that was already finished.
    completions = 0;
    Start(100, [left] { SaveSystem::SaveTutorialState(left); });
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TutorialManager::Instance(), nullptr);
    // The game's own buttons have to be usable, since the tutorial that would have shown them step
    // by step is gone.
    EXPECT_TRUE(Shown("AchievementsButton"));
    EXPECT_TRUE(Shown("BuyButton"));
    EXPECT_FALSE(Shown("TutorialBuyButton"));
    EXPECT_EQ(RawState(), TS::Finished);
    // Ends this world so that the next round can build its own from the beginning.
    Engine::Shutdown();
  }
}

}  // namespace
}  // namespace torvane::testing
