// A game past the first-run tutorial, played headless on the test clocks for an hour with the
// boost offers on every round (a remote configuration with probability 1 and a high-level-gear
// weight): the offers keep their rounds and windows, and the player takes each kind of boost
// by the real buttons, travels with one running, taps the background, and relaunches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/big_integer_utils.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/boost_controller.h"
#include "economy/player.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "platform/data_folder.h"
#include "services/ad_manager.h"
#include "support/game_scenario.h"
#include "ui/boost_popups.h"
#include "ui/market_manager.h"
#include "ui/persistent_ui_manager.h"

namespace torvane::testing {
namespace {

constexpr double Hour = 3600;
constexpr double Round = 120;

// One offer as the player saw it.
struct Shown {
  BoostType Type;
  double At = 0;
  double Gone = -1;
  bool Taken = false;
  double PausedWhileShown = 0;
  int Pauses = 0;
};

class BoostHourScenario : public GameScenarioTest {
 protected:
  BoostHourScenario() : GameScenarioTest(1.0 / 16) {}
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameScenarioTest::SetUp());
    const std::string remote = TempDir() + "/remote.json";
    std::ofstream(remote) << R"({"boost_refresh_probability": 1, "high_level_gear_boost_likelihood": 45})";
    std::ofstream(DataFolder::File("settings.json")) << R"({"remote_config_url": "file://)" << remote << R"("})";
    PrepareSave();
  }

  // Past the tutorial, two boards open, a chain of gears on board 1 that earns.
  static void PrepareSave() {
    GameScenarioTest::PrepareSave([] {
      SaveSystem::SaveTutorialState(TutorialState::Finished);
      SaveSystem::SaveUnlockedLevels({0, 1});
      SaveSystem::SaveHighestLevelGear(6);
      for (const char* tile : {"tile_02", "tile_04"}) {
        GearProperty gear;
        gear.GearPower = 6;
        SaveSystem::SaveGear(gear, tile);
      }
    });
  }

  void Launch() {
    GameScenarioTest::Launch();
    startedAt = Time::GameTime();
  }
  // Every frame the offers on screen are logged.
  void OnFrame() override { Watch(); }

  void Watch() {
    SceneBoostPopupsManager* popups = SceneBoostPopupsManager::Instance();
    if (!popups) return;
    if (popups != watched) {
      // A new board: its pop-ups start hidden; a running boost shows again as taken.
      watched = popups;
      for (Shown* s : open) {
        if (s) s->Gone = Time::GameTime();
      }
      open.assign(4, nullptr);
    }
    const BoostHandler* handlers[4] = {popups->XIncomeBoostPopup.Get(), popups->PriceDiscountBoostPopup.Get(),
                                       popups->ClickHelperBoostPopup.Get(), popups->HighLevelGearBoostPopup.Get()};
    const BoostType types[4] = {BoostType::XIncome, BoostType::PriceDiscount, BoostType::ClickHelper,
                                BoostType::HighLevelGear};
    const bool paused = GameConfiguration::GamePaused;
    for (int i = 0; i < 4; ++i) {
      const bool shown = handlers[i] && handlers[i]->IsPopupActive();
      Shown*& entry = open[i];
      if (shown && !entry) {
        if (handlers[i]->boostActive) continue;  // carried over to a new board, not an offer
        log.push_back(Shown{types[i], Time::GameTime()});
        entry = &log.back();
      } else if (entry) {
        if (handlers[i] && handlers[i]->boostActive) entry->Taken = true;
        if (paused) entry->PausedWhileShown += Step;
        if (paused && !wasPaused) ++entry->Pauses;
        if (!shown) {
          entry->Gone = Time::GameTime();
          entry = nullptr;
        }
      }
    }
    wasPaused = paused;
  }

  // A point of the screen where a tap reaches the board's backdrop.
  static std::optional<Vector2> Background() {
    for (float y = 0.3f; y < 0.8f; y += 0.02f) {
      for (float x = 0.05f; x < 0.95f; x += 0.05f) {
        const Vector2 p(x * Screen::Width(), y * Screen::Height());
        if (GameObject* hit = Input::Raycast(p); hit && hit->Name == "BoardBackdrop") return p;
      }
    }
    return std::nullopt;
  }
  static BoostController& Boosts() { return *BoostController::Instance(); }
  static SceneBoostPopupsManager& Popups() { return *SceneBoostPopupsManager::Instance(); }
  static bool Offered(const BoostHandler* popup) { return popup && popup->IsPopupActive() && !popup->boostActive; }
  // The earnings label of all boards, boosts included, against the rate before boosts.
  static double EarningsFactor() {
    const Player& p = ThePlayer();
    const BigInteger base = p.MoneyEarnedInLastSecondCurrentLevel + p.MoneyEarnedInLastSecondInOtherLevels;
    // The label on screen says the same.
    EXPECT_EQ(p.earningPerSecondText->Value.rfind(BigIntegerUtils::bigIntegerToString(p.AllEarningsPerSecond) + "/", 0),
              0u)
        << p.earningPerSecondText->Value;
    return BigIntegerUtils::divide(p.AllEarningsPerSecond, base);
  }

  double startedAt = 0;
  std::vector<Shown> log;
  std::vector<Shown*> open = std::vector<Shown*>(4, nullptr);
  const SceneBoostPopupsManager* watched = nullptr;
  bool wasPaused = false;
};

TEST_F(BoostHourScenario, AnHourOfOffersTakenByTheRealButtonsKeepsRoundsWindowsAndTheCount) {
  log.reserve(200);
  Random::Seed(20261230);
  Launch();
  ASSERT_TRUE(RunUntil([] { return GameConfiguration::IsConfigurationReady(); }, 10));
  ASSERT_TRUE(RunUntil([] { return ThePlayer().MoneyEarnedInLastSecondCurrentLevel > 0; }, 5));

  bool incomeDone = false, incomeEndSeen = false, helperDone = false, discountDone = false, gearDone = false, travelled = false;
  int taken = 0;
  while (Time::GameTime() < startedAt + Hour && !(incomeDone && helperDone && discountDone && gearDone && travelled)) {
    Run(Step);
    SceneBoostPopupsManager& popups = Popups();

    const bool helperWaits = !helperDone && Offered(popups.ClickHelperBoostPopup.Get());
    if (Offered(popups.XIncomeBoostPopup.Get()) && (!incomeDone || (helperWaits && !Boosts().XIncomeBoost->IsActive()))) {
      // Income for gems (again for free, to run it with the helper): the label triples.
      Run(0.6);
      const BigInteger gems = ThePlayer().GetGems();
      TapElement("XIncomeBoostPopup");
      ASSERT_TRUE(PersistentUIManager::Instance()->IsBoostHustlerMenuOpen());
      EXPECT_TRUE(GameConfiguration::GamePaused);
      TapElement(incomeDone ? "RegularClaim" : "GemClaim");
      EXPECT_FALSE(PersistentUIManager::Instance()->IsBoostHustlerMenuOpen());
      EXPECT_EQ(ThePlayer().GetGems(), gems - BigInteger(incomeDone ? 0 : 30));
      EXPECT_NEAR(Boosts().GetBoost1TimeLeft(), incomeDone ? 30 : 150, 0.1);
      EXPECT_NEAR(EarningsFactor(), 3 * Boosts().GetRotationSpeedBoostEffect(), 0.02);
      CloseAdCard(3.5);  // a free claim may be followed by an interstitial
      incomeDone = true;
      ++taken;
      continue;
    }

    if (incomeDone && !incomeEndSeen && !Boosts().XIncomeBoost->IsActive() && !popups.IsBoost1PopupActive()) {
      // ... and back when it ends.
      Run(1);
      EXPECT_NEAR(EarningsFactor(), Boosts().GetRotationSpeedBoostEffect() * Boosts().GetIncomeBoostEffect(), 0.02);
      EXPECT_FLOAT_EQ(Boosts().GetIncomeBoostEffect(), 1);
      incomeEndSeen = true;
      continue;
    }

    if (incomeDone && !helperDone && Boosts().XIncomeBoost->IsActive() && Offered(popups.ClickHelperBoostPopup.Get())) {
      // The menu left open 20 s: the offer window and the income countdown hold; then free.
      Run(0.6);
      const float incomeLeft = Boosts().GetBoost1TimeLeft();
      TapElement("ClickHelperBoostPopup");
      ASSERT_TRUE(PersistentUIManager::Instance()->IsBoostHustlerMenuOpen());
      Run(20);
      EXPECT_TRUE(Offered(popups.ClickHelperBoostPopup.Get()));
      TapElement("RegularClaim");
      CloseAdCard(3.5);
      Run(0.1);
      EXPECT_NEAR(Boosts().GetBoost1TimeLeft(), incomeLeft, 1.3) << "the income held while the menu was open";
      EXPECT_NEAR(Boosts().GetBoost2TimeLeft(), 30, 0.2);
      EXPECT_FLOAT_EQ(Boosts().GetRotationSpeedBoostEffect(), 2);
      ++taken;

      // Lost focus for 10 s with both running: each countdown gives both the pause, capped.
      const float income = Boosts().GetBoost1TimeLeft();
      Engine::SendApplicationFocus(false);
      Run(10);
      Engine::SendApplicationFocus(true);
      Run(0.1);
      const float full = static_cast<float>(Boosts().XIncomeBoost->activeLength);
      EXPECT_GT(Boosts().GetBoost1TimeLeft(), std::min(full - 0.2f, income - 10.1f + 2 * 8.9f));
      EXPECT_LE(Boosts().GetBoost1TimeLeft(), std::min(full, income - 10.1f + 20.05f));
      EXPECT_GT(Boosts().GetBoost2TimeLeft(), 29.0f) << "back to its full length, no further";
      EXPECT_LE(Boosts().GetBoost2TimeLeft(), 30.0f);

      // Background taps: 4.5 with the helper, off again 0.3 to 0.4 s later.
      const std::optional<Vector2> background = Background();
      ASSERT_TRUE(background.has_value());
      Tap(*background);
      EXPECT_FLOAT_EQ(Boosts().GetRotationSpeedBoostEffect(), 4.5f);
      Run(0.25);
      EXPECT_FLOAT_EQ(Boosts().GetRotationSpeedBoostEffect(), 4.5f);
      Run(0.2);
      EXPECT_FLOAT_EQ(Boosts().GetRotationSpeedBoostEffect(), 2);
      helperDone = true;
      continue;
    }

    if (!discountDone && Offered(popups.PriceDiscountBoostPopup.Get()) && AdManager::Instance()->IsRewardedAdReady()) {
      // A discount by video: the price halves for 45 s.
      Run(0.6);
      const BigInteger full = Market().NextBuyPrice;
      TapElement("PriceDiscountBoostPopup");
      TapElement("AdClaim");
      EXPECT_TRUE(GameConfiguration::GamePaused) << "paused through the video";
      WatchAdCard();
      EXPECT_FALSE(GameConfiguration::GamePaused);
      EXPECT_EQ(Market().GetGearBuyPrice(), BigIntegerUtils::multiply(full, 0.5f));
      EXPECT_EQ(Market().nextBuyPriceText->Value, BigIntegerUtils::bigIntegerToString(Market().GetGearBuyPrice()));
      Run(45);
      EXPECT_EQ(Market().GetGearBuyPrice(), full);
      EXPECT_EQ(Market().nextBuyPriceText->Value, BigIntegerUtils::bigIntegerToString(full));
      discountDone = true;
      ++taken;
      continue;
    }

    if (!gearDone && Offered(popups.HighLevelGearBoostPopup.Get()) && AdManager::Instance()->IsRewardedAdReady() &&
        Market().HaveEmptyStallSpace()) {
      // A high-level gear by video: the power on show lands in a stall.
      Run(0.6);
      const int power = popups.HighLevelGearBoostPopup->_boostRewardGearIcon->GetGearPower();
      EXPECT_GE(power, 1);
      TapElement("HighLevelGearBoostPopup");
      WatchAdCard();
      bool landed = false;
      for (const char* stall : {"stall_1", "stall_2", "stall_3"}) {
        if (PowerOn(stall) == power) landed = true;
      }
      EXPECT_TRUE(landed) << "power " << power;
      gearDone = true;
      ++taken;
      continue;
    }

    if (helperDone && !travelled && Boosts().XIncomeBoost->IsActive() && Boosts().GetBoost1TimeLeft() > 10) {
      // Board 2 with the income running: shown there as taken, with its seconds; the touch boost off.
      const std::optional<Vector2> background = Background();
      ASSERT_TRUE(background.has_value());
      Tap(*background);
      EXPECT_GT(Boosts().GetRotationSpeedBoostEffect(), 3) << "touching as the board changes";
      TapElement("NextBoardButton");
      Run(1);
      ASSERT_EQ(SceneManager::ActiveSceneIndex(), 1);
      XIncomeBoostHandler* income = Popups().XIncomeBoostPopup.Get();
      EXPECT_TRUE(income->IsPopupActive());
      EXPECT_TRUE(income->boostActive);
      // The label, updated every 0.99 s, shows the whole seconds left.
      const int label = std::stoi(Popups().Boost1CountdownPopup->countdownText->Value);
      const int left = static_cast<int>(Boosts().GetBoost1TimeLeft());
      EXPECT_GE(label, left);
      EXPECT_LE(label, left + 1);
      EXPECT_FLOAT_EQ(Boosts().GetRotationSpeedBoostEffect(), Boosts().ClickHelperBoost->GetBoostEffect())
          << "no touch boost after the change";
      travelled = true;
      continue;
    }
  }
  EXPECT_TRUE(incomeDone);
  EXPECT_TRUE(incomeEndSeen);
  EXPECT_TRUE(helperDone);
  EXPECT_TRUE(discountDone);
  EXPECT_TRUE(gearDone);
  EXPECT_TRUE(travelled);
  Run(startedAt + Hour - Time::GameTime());

  // The offer log: every offer at 10 s or a whole number of rounds after; untaken ones leave 30 s
  // later plus the pauses they saw (each measured from the window's next look, a second at most late).
  ASSERT_FALSE(log.empty());
  int untaken = 0;
  for (const Shown& s : log) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(s.Type) << " at " << s.At - startedAt);
    const double sinceFirst = s.At - startedAt - 10;
    const double rounds = std::round(sinceFirst / Round);
    EXPECT_NEAR(sinceFirst, rounds * Round, 2 * Step);
    if (s.Taken || s.Gone < 0) continue;
    ++untaken;
    const double window = s.Gone - s.At;
    EXPECT_GE(window, 30 + s.PausedWhileShown - s.Pauses * 1.0 - Step);
    EXPECT_LE(window, 31 + s.PausedWhileShown + Step);
  }
  EXPECT_GT(untaken, 5);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), taken);

  // Relaunch: the count is kept; timing, slots and offers are not.
  Quit();
  Launch();
  Run(1);
  EXPECT_EQ(SaveSystem::GetTotalBoostsUsed(), taken);
  EXPECT_EQ(Boosts().TotalBoostsUsed(), taken);
  EXPECT_FALSE(Boosts().XIncomeBoost->IsActive());
  EXPECT_FALSE(Popups().IsBoost1PopupActive());
}

}  // namespace
}  // namespace torvane::testing
