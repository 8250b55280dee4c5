// A new game played headless through the first-run tutorial by its own buttons, up to the
// achievements and the first daily claim, then a relaunch that finds it done; and a player on
// board 4 who opens its coin blocker, sets its main gear turning and finds it open again later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/main_gear_rotation_handler.h"
#include "board/tile.h"
#include "core/localization_keys.h"
#include "core/localized_text.h"
#include "core/save_system.h"
#include "economy/boost_links.h"
#include "economy/level_manager.h"
#include "economy/player.h"
#include "economy/tutorial_links.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/network_reachability.h"
#include "support/game_scenario.h"
#include "ui/achievement_manager.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"
#include "ui/tutorial_manager.h"

namespace torvane::testing {
namespace {

const std::vector<std::string> Stalls = {"stall_1", "stall_2", "stall_3"};

class FirstRunScenario : public GameScenarioTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    AlwaysOnline();
    completed = TutorialEvents::OnTutorialCompleted.Subscribe([this] { ++completions; });
  }

  // The background's tap detector raises the touch boost on every tap and drops it after; it
  // is raised here as the detector would.
  void TapBackground(int times) {
    for (int i = 0; i < times; ++i) {
      TouchBoostEvents::OnTouchBoosted.Raise(true);
      Run(0.2);
    }
    TouchBoostEvents::OnTouchBoosted.Raise(false);
    Run(Step);
  }
  static TutorialState State() {
    const TutorialManager* tutorial = TutorialManager::Instance();
    return tutorial ? tutorial->TutorialState : TutorialState::Finished;
  }

  // A simple player's move on board 1: merge an equal pair, else put a stall's gear on a free
  // tile; false when there is neither.
  bool MergeOrPlace(const std::vector<std::string>& tiles) {
    std::vector<std::string> places = tiles;
    places.insert(places.end(), Stalls.begin(), Stalls.end());
    for (size_t i = 0; i < places.size(); ++i) {
      for (size_t j = i + 1; j < places.size(); ++j) {
        if (PowerOn(places[i]) != 0 && PowerOn(places[i]) == PowerOn(places[j])) {
          Drag(places[j], places[i]);
          return true;
        }
      }
    }
    for (const std::string& s : Stalls) {
      if (PowerOn(s) == 0) continue;
      for (const std::string& t : tiles) {
        if (PowerOn(t) == 0) {
          Drag(s, t);
          return true;
        }
      }
    }
    return false;
  }

  Subscription completed;
  int completions = 0;
};

TEST_F(FirstRunScenario, ANewPlayerFollowsTheTutorialToTheAchievementsClaimsADayAndIsNotLedAgain) {
  Launch();
  ASSERT_NE(TutorialManager::Instance(), nullptr);
  EXPECT_EQ(State(), TutorialState::Step1);
  EXPECT_EQ(Engine::Find("BuyButton"), nullptr) << "the market's buttons wait";
  EXPECT_EQ(Engine::Find("AchievementsButton"), nullptr);
  const std::string tile = TutorialManager::Instance()->tileToMoveGearTo->GetGameObject().Name;

  TapElement("TutorialBuyButton");
  Run(0.7);
  EXPECT_EQ(PowerOn("stall_1"), 1);
  EXPECT_EQ(State(), TutorialState::Step2);
  Drag("stall_1", tile);
  EXPECT_EQ(PowerOn(tile), 1);
  EXPECT_EQ(State(), TutorialState::Step25);
  TapBackground(15);
  EXPECT_EQ(State(), TutorialState::Step3);
  TapElement("TutorialBuyButton");
  Run(0.7);
  EXPECT_EQ(State(), TutorialState::Step4);
  Drag("stall_1", tile);
  EXPECT_EQ(PowerOn(tile), 2) << "merged on the tile";
  EXPECT_EQ(State(), TutorialState::Step6);
  TapBackground(15);
  EXPECT_EQ(State(), TutorialState::WaitForWarmup);

  // Free play with the market's own button, up to a gear of power 4.
  // Those the main gear turns first, so merges land there and keep earning.
  const std::vector<std::string> tiles = {"tile_02", "tile_04", "tile_05", "tile_06", "tile_01", "tile_03"};
  while (Player::GetHighestGearPower() < 4) {
    ASSERT_LT(Time::GameTime(), 1800) << "stuck at power " << Player::GetHighestGearPower() << " coins "
                                      << ThePlayer().GetCoins().ToString() << " price "
                                      << Market().GetGearBuyPrice().ToString() << " stalls " << PowerOn("stall_1")
                                      << PowerOn("stall_2") << PowerOn("stall_3") << " tiles " << PowerOn("tile_01")
                                      << PowerOn("tile_02") << PowerOn("tile_03") << PowerOn("tile_04")
                                      << PowerOn("tile_05") << PowerOn("tile_06") << " buy "
                                      << (Engine::Find("BuyButton") != nullptr);
    if (MergeOrPlace(tiles)) continue;
    if (Market().HaveEmptyStallSpace() && ThePlayer().CanAfford(Market().GetGearBuyPrice())) {
      TapElement("BuyButton");
      Run(0.6);
      continue;
    }
    Run(1);
  }
  ASSERT_TRUE(RunUntil([] { return State() == TutorialState::Achievements; }, 1.2));
  EXPECT_EQ(completions, 0);

  // The achievements: the menu ends the tutorial; a day played pays five gems.
  ASSERT_TRUE(RunUntil([] { return SaveSystem::LoadTotalPlayedDays() >= 1; }, 10));
  Run(0.5);
  const BigInteger gems = ThePlayer().GetGems();
  TapElement("AchievementsButton");
  Run(0.5);
  ASSERT_TRUE(PersistentUIManager::Instance()->IsAchievementsMenuOpen());
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_EQ(completions, 1);
  TapElement(&AchievementManager::Instance()->_dailyAchievementEntry->_achievementButton->GetGameObject());
  Run(0.5);
  EXPECT_EQ(ThePlayer().GetGems(), gems + BigInteger(5));
  EXPECT_EQ(SaveSystem::LoadAchievementCompletedCount("DailyLogin"), 1);

  Quit();
  clock->Advance(60);
  completions = 0;
  Launch();
  Run(Step);
  EXPECT_EQ(TutorialManager::Instance(), nullptr) << "ended at once";
  EXPECT_EQ(completions, 1);
  EXPECT_NE(Engine::Find("BuyButton"), nullptr);
  EXPECT_NE(Engine::Find("AchievementsButton"), nullptr);
  EXPECT_EQ(Engine::Find("TutorialBuyButton"), nullptr);
  EXPECT_EQ(ThePlayer().GetGems(), gems + BigInteger(5));
}

TEST_F(FirstRunScenario, OnBoardFourTheCoinBlockerRefusesDropsThenOpensForCoinsAndItsMainGearPays) {
  const BigInteger price = BigInteger(5'000'000'000LL);
  PrepareSave([&] {
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    SaveSystem::SaveUnlockedLevels({0, 1, 2, 3});
    SaveSystem::SavePlayerCoins(price + BigInteger(1000));
  });
  Launch();
  LevelManager::LoadLevel(3);
  ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneIndex() == 3 && Engine::Find("blocker_1"); }, 3));
  Run(0.5);
  EXPECT_EQ(completions, 1) << "the finished tutorial says so once per launch, not per board";
  Tile* locked = Engine::Find("tile_09")->GetComponent<Tile>();
  auto* mainGear = Engine::Find("main_gear_2")->GetComponent<MainGearRotationHandler>();
  EXPECT_TRUE(locked->IsTileBlocked);
  EXPECT_TRUE(mainGear->IsBlocked());

  TapElement("BuyButton");
  Run(0.7);
  ASSERT_NE(PowerOn("stall_1"), 0);
  Drag("stall_1", "tile_09");
  EXPECT_EQ(locked->GetGear(), nullptr) << "no drop behind the blocker";

  const float angle = mainGear->GetTransform().LocalEulerAngles.Z;
  Run(1);
  EXPECT_EQ(mainGear->GetTransform().LocalEulerAngles.Z, angle) << "a locked main gear stands still";
  const BigInteger before = ThePlayer().GetCoins();
  Tap(OnScreen(Engine::Find("blocker_1")->GetTransform().Position()));
  Run(0.5);
  EXPECT_EQ(Engine::Find("blocker_1"), nullptr);
  EXPECT_FALSE(locked->IsTileBlocked);
  EXPECT_FALSE(mainGear->IsBlocked());
  EXPECT_LE(ThePlayer().GetCoins(), before - price + BigInteger(10)) << "paid";

  // A gear by the freed main gear: it turns and earns.
  TapElement("BuyButton");
  Run(0.7);
  ASSERT_NE(PowerOn("stall_1"), 0);
  Drag("stall_1", "tile_09");
  ASSERT_NE(locked->GetGear(), nullptr);
  const BigInteger afterDrop = ThePlayer().GetCoins();
  Run(3);
  EXPECT_NE(mainGear->GetTransform().LocalEulerAngles.Z, angle);
  EXPECT_GT(ThePlayer().GetCoins(), afterDrop);

  Quit();
  Launch();
  LevelManager::LoadLevel(3);
  ASSERT_TRUE(RunUntil([] { return SceneManager::ActiveSceneIndex() == 3 && Engine::Find("tile_09"); }, 3));
  Run(0.5);
  EXPECT_EQ(Engine::Find("blocker_1"), nullptr) << "still open";
  EXPECT_FALSE(Engine::Find("tile_09")->GetComponent<Tile>()->IsTileBlocked);
  EXPECT_NE(PowerOn("tile_09"), 0);
}

// The guided steps with the detours a player may take on the way; each leaves a tutorial that
// goes on or ends.
class TutorialDetourScenario : public FirstRunScenario {
 protected:
  static std::string TutorialTile() { return TutorialManager::Instance()->tileToMoveGearTo->GetGameObject().Name; }
  // As a player would: the gear onto the trash can, and the deletion confirmed if asked.
  void DropOnTrashCan(const std::string& from) {
    Drag(from, "trash_can");
    if (Engine::Find("DeleteGearConfirm")) {
      TapElement("DeleteGearConfirm");
      Run(0.5);
    }
  }
  void DoubleTapTutorialBuyButton() {
    TapElement("TutorialBuyButton");
    TapElement("TutorialBuyButton");  // one frame, 31 ms, later
    Run(0.7);
  }
};

TEST_F(TutorialDetourScenario, AGearDroppedOnTheTrashCanWhileItShouldGoOnTheTileStays) {
  Launch();
  const std::string tile = TutorialTile();
  TapElement("TutorialBuyButton");
  Run(0.7);
  ASSERT_EQ(State(), TutorialState::Step2);
  DropOnTrashCan("stall_1");
  EXPECT_EQ(PowerOn("stall_1"), 1);
  EXPECT_EQ(State(), TutorialState::Step2);
  Drag("stall_1", tile);
  ASSERT_EQ(State(), TutorialState::Step25);
  TapBackground(15);
  TapElement("TutorialBuyButton");
  Run(0.7);
  ASSERT_EQ(State(), TutorialState::Step4);

  // The first onto the second: merged in the stall, and asked onto the tile.
  Drag(tile, "stall_1");
  ASSERT_EQ(State(), TutorialState::Step5);
  DropOnTrashCan("stall_1");
  EXPECT_EQ(PowerOn("stall_1"), 2);
  EXPECT_EQ(State(), TutorialState::Step5);
  Drag("stall_1", tile);
  EXPECT_EQ(State(), TutorialState::Step6);
}

TEST_F(TutorialDetourScenario, ADoubleTapOnTheTutorialsBuyButtonBuysOneGearInEachBuyingStep) {
  Launch();
  const std::string tile = TutorialTile();
  DoubleTapTutorialBuyButton();
  EXPECT_EQ(PowerOn("stall_1"), 1);
  EXPECT_EQ(PowerOn("stall_2"), 0);
  ASSERT_EQ(State(), TutorialState::Step2);
  Drag("stall_1", tile);
  TapBackground(15);
  ASSERT_EQ(State(), TutorialState::Step3);

  DoubleTapTutorialBuyButton();
  EXPECT_EQ(PowerOn("stall_1"), 1);
  EXPECT_EQ(PowerOn("stall_2"), 0);
  ASSERT_EQ(State(), TutorialState::Step4);
  Drag("stall_1", tile);
  EXPECT_EQ(PowerOn(tile), 2);
  EXPECT_EQ(State(), TutorialState::Step6);
}

TEST_F(TutorialDetourScenario, OfflineTheAchievementsButtonRefusesTheMenuAndEndsTheTutorial) {
  Launch();
  const std::string tile = TutorialTile();
  TapElement("TutorialBuyButton");
  Run(0.7);
  Drag("stall_1", tile);
  TapBackground(15);
  TapElement("TutorialBuyButton");
  Run(0.7);
  Drag("stall_1", tile);
  TapBackground(15);
  ASSERT_EQ(State(), TutorialState::WaitForWarmup);

  // A quick warmup on a full purse.
  ThePlayer().AddCoins(BigInteger(1'000'000), false, false, false);
  const std::vector<std::string> tiles = {"tile_02", "tile_04", "tile_05", "tile_06", "tile_01", "tile_03"};
  while (Player::GetHighestGearPower() < 4) {
    ASSERT_LT(Time::GameTime(), 600);
    if (MergeOrPlace(tiles)) continue;
    if (Market().HaveEmptyStallSpace()) TapElement("BuyButton");
    Run(0.6);
  }
  ASSERT_TRUE(RunUntil([] { return State() == TutorialState::Achievements; }, 1.2));

  NetworkReachability::SetSource([] { return false; });
  TapElement("AchievementsButton");
  Run(0.5);
  EXPECT_FALSE(Hub().IsAchievementsMenuOpen());
  EXPECT_EQ(LastWarning(), LocalizedText::Get(LocalizationKeys::WarningNoInternetConnection));
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_EQ(Engine::Find("TutorialHand"), nullptr);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SaveSystem::GetTutorialState(), TutorialState::Finished);
}

}  // namespace
}  // namespace torvane::testing
