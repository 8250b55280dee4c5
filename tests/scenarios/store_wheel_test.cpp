// A game past the tutorial, online, on a set wall clock, played by its buttons: free gems for a
// rewarded ad, a gear bought for gems, a free spin of the wheel, the automatic merge held until
// it stops, a gear deleted on the trash can; then a relaunch a day later that finds the wallet,
// the refilled claims, the wheel's waits and the merge option kept, and shows the store reminder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "app/game_bootstrap.h"
#include "board/gear_handler.h"
#include "board/giga_merge_master.h"
#include "board/playable_location.h"
#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/player.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/ui_button.h"
#include "engine/ui_rect_transform.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"
#include "platform/network_reachability.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/localization_language_manager.h"
#include "support/engine_fixture.h"
#include "ui/persistent_ui_manager.h"
#include "ui/store_reminder.h"

namespace torvane::testing {
namespace {

using ::testing::AnyOf;

constexpr double Step = 1.0 / 32;
constexpr int64_t Now = 1'700'000'000;
const std::vector<std::string> Stalls = {"stall_1", "stall_2", "stall_3"};

class StoreWheelScenario : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    DataFolder::Configure(TempDir() + "/data");
    ASSERT_TRUE(DataFolder::Ensure());
    clock.emplace(Now);
    Screen::SetSize(540, 960);
    NetworkReachability::SetSource([] { return true; });
    Random::Seed(17);
  }
  void TearDown() override {
    EndRun();
    StoreReminder::SetRandomSource({});
    NetworkReachability::SetSource({});
    clock.reset();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  // A save past the tutorial, as a returning player has it, written before the game starts.
  static void PrepareSave() {
    GameObject::Create("Saves")->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    // Asked about the game already, so the review question does not cover the menus.
    SaveSystem::SaveRateReviewPopupShown(true);
    SaveSystem::SavePlayerCoins(2000);
    SaveSystem::SaveGameToDisk();
    SaveSystem::SaveRegularToDisk();
    Engine::Shutdown();
  }
  void Launch() {
    Settings::Load(DataFolder::File("settings.json"));
    Preferences::Open(DataFolder::File("preferences.json"));
    ASSERT_TRUE(StartGame());
    Engine::Step(Step);
  }
  void Quit() {
    Engine::SendApplicationQuit();
    EndRun();
  }
  static void EndRun() {
    Engine::Shutdown();
    LocalizationLanguageManager::Shutdown();
    GameConfiguration::Reset();
    Preferences::Close();
    Settings::Clear();
  }

  void Run(double seconds) {
    const double end = Time::GameTime() + seconds;
    while (Time::GameTime() < end - 1e-9) {
      Engine::Step(Step);
      clock->Advance(Step);
    }
  }
  template <typename Predicate>
  bool RunUntil(Predicate done, double limit) {
    const double end = Time::GameTime() + limit;
    while (!done()) {
      if (Time::GameTime() > end) return false;
      Run(Step);
    }
    return true;
  }

  static Vector2 OnScreen(Vector3 world) { return Camera::Main()->WorldToScreenPoint(world).XY(); }
  static Vector2 CentreOf(const std::string& name) {
    GameObject* object = Engine::Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<RectTransform>()->ScreenBounds().Center() : Vector2{};
  }
  void Tap(const std::string& name) {
    const Vector2 at = CentreOf(name);
    Input::PushPointerDown(0, at);
    Input::PushPointerUp(0, at);
    Run(Step);
  }
  void Drag(const std::string& from, const std::string& to) {
    const Vector3 a = Location(from)->GetPosition(), b = Location(to)->GetPosition();
    Input::PushPointerDown(0, OnScreen(a));
    Run(Step);
    for (int i = 1; i <= 10; ++i) {
      Input::PushPointerMove(0, OnScreen(Vector3::Lerp(a, b, static_cast<float>(i) / 10)));
      Run(Step);
    }
    Input::PushPointerUp(0, OnScreen(b));
    Run(0.3);
  }
  // Waits out the ad on screen and closes it as a player would.
  bool WatchAd() {
    if (!Engine::Find("AdCard")) return false;
    Run(5.5);
    if (GameObject* card = Engine::Find("AdCard")) {
      const Vector2 close = card->GetComponentInChildren<Button>()
                                ->GetGameObject()
                                .GetComponent<RectTransform>()
                                ->ScreenBounds()
                                .Center();
      Input::PushPointerDown(0, close);
      Input::PushPointerUp(0, close);
      Run(0.5);
    }
    return true;
  }

  static IPlayableLocation* Location(const std::string& name) {
    GameObject* object = Engine::Find(name);
    return object ? object->GetComponent<IPlayableLocation>() : nullptr;
  }
  static int PowerOn(const std::string& name) {
    IPlayableLocation* location = Location(name);
    GearHandler* gear = location ? location->GetGear() : nullptr;
    return gear ? gear->GetGearPower() : 0;
  }
  static int GearsOnBoard() {
    int count = 0;
    for (IPlayableLocation* location : Engine::FindObjectsOfType<IPlayableLocation>())
      count += location->GetGear() ? 1 : 0;
    return count;
  }
  static std::string LastWarning() {
    PersistentUIManager* hub = PersistentUIManager::Instance();
    return hub->_errors.at(hub->LastToastIndex())->messageText->Value;
  }
  static PersistentUIManager& Hub() { return *PersistentUIManager::Instance(); }
  static Player& ThePlayer() { return *Player::Instance(); }

  std::optional<ManualWallClock> clock;
};

TEST_F(StoreWheelScenario, ClaimBuySpinHoldToMergeDeleteThenADayLaterEverythingIsKept) {
  PrepareSave();
  Launch();
  // The run's own random draws, set.
  Hub()._wheelOfFortuneMenuPanel->Seed(5);
  for (market::GigaMergeMaster* merge : Engine::FindObjectsOfType<market::GigaMergeMaster>()) merge->Seed(5);
  ASSERT_TRUE(RunUntil([] { return AdManager::Instance()->IsRewardedAdReady(); }, 60));
  EXPECT_TRUE(Hub()._shopAttentionExclamationMark->ActiveSelf()) << "free items wait";

  // Free gems for a rewarded ad.
  Tap("StoreButton");
  ASSERT_TRUE(Hub().IsStoreMenuOpen());
  Run(0.5);
  const BigInteger gems = ThePlayer().GetGems();
  Tap("FreeGemEntryBuy");
  ASSERT_TRUE(WatchAd());
  EXPECT_EQ(ThePlayer().GetGems() - gems, BigInteger(25));
  EXPECT_EQ(SaveSystem::LoadFreeIAPAllowanceRemaining("free_gem", 5), 4);

  // A level 8 gear for 60 gems, through the question, into a stall.
  Tap("StoreTabGems");
  Run(0.5);
  Tap("GemGear8EntryBuy");
  ASSERT_TRUE(Hub().IsConfirmationMenuOpen());
  Tap("Accept");
  EXPECT_EQ(ThePlayer().GetGems(), gems + BigInteger(25 - 60));
  Tap("StoreClose");
  Run(0.5);
  EXPECT_FALSE(Hub().IsStoreMenuOpen());
  ASSERT_TRUE(RunUntil([] { return PowerOn("stall_1") == 8; }, 5)) << "the bought gear stands in a stall";

  // A free spin of the wheel pays the slot under the pointer.
  Tap("WheelButton");
  ASSERT_TRUE(Hub().IsWheelOfFortuneMenuOpen());
  const BigInteger coinsBeforeSpin = ThePlayer().GetCoins(), gemsBeforeSpin = ThePlayer().GetGems();
  const int gearsBeforeSpin = GearsOnBoard();
  Tap("WheelSpinDailyFree");
  EXPECT_TRUE(Hub()._wheelOfFortuneMenuPanel->IsSpinning());
  Run(7);
  ASSERT_FALSE(Hub()._wheelOfFortuneMenuPanel->IsSpinning());
  EXPECT_EQ(SaveSystem::LoadWheelOfFortuneTotalSpinCount(), 1);
  const WOFSlot* prize = Hub()._wheelOfFortuneMenuPanel->FindWinningSlot();
  ASSERT_NE(prize, nullptr);
  Tap("WheelClose");
  Run(1.5);
  switch (prize->SlotType()) {
    case WOFSlotType::Gem:
      EXPECT_EQ(ThePlayer().GetGems() - gemsBeforeSpin, BigInteger(prize->rewardAmount));
      break;
    case WOFSlotType::Coin:
      EXPECT_GE(ThePlayer().GetCoins(), coinsBeforeSpin);
      break;
    case WOFSlotType::Gear:
      EXPECT_EQ(GearsOnBoard(), gearsBeforeSpin + 1);
      break;
  }

  // The merge option, then the hold until the automatic merge says why it stops.
  Tap("GigaMergeOptionsButton");
  ASSERT_TRUE(Hub().IsGigaMergeMasterMenuOpen());
  Tap("GigaMergeOption1");
  EXPECT_EQ(SaveSystem::LoadGigaMergeMasterConfigurationSelected(), 1);
  Tap("GigaMergeMenuClose");
  Run(0.5);
  const Vector2 hold = CentreOf("GigaMergeButton");
  Input::PushPointerDown(0, hold);
  const std::string before = LastWarning();
  ASSERT_TRUE(RunUntil([&] { return LastWarning() != before && !LastWarning().empty(); }, 120));
  Input::PushPointerUp(0, hold);
  Run(1);
  EXPECT_THAT(LastWarning(), AnyOf("Not enough coins.", "No gear could be moved.")) << LastWarning();
  EXPECT_GT(SaveSystem::LoadPurchasedGearCount(), 0) << "it bought gears";
  int onTiles = 0;
  for (int t = 1; t <= 6; ++t) onTiles += PowerOn("tile_0" + std::to_string(t)) != 0 ? 1 : 0;
  EXPECT_GT(onTiles, 0) << "and moved stall gears onto the board";

  // A stall gear onto the trash can, deleted once confirmed.
  std::string full;
  for (const std::string& s : Stalls) {
    if (PowerOn(s) != 0) full = s;
  }
  ASSERT_FALSE(full.empty());
  const int gears = GearsOnBoard();
  Drag(full, "trash_can");
  ASSERT_TRUE(Hub().IsDeleteGearMenuOpen());
  Tap("DeleteGearConfirm");
  Run(1);
  EXPECT_EQ(GearsOnBoard(), gears - 1);
  EXPECT_FALSE(Hub().IsDeleteGearMenuOpen());

  const BigInteger coins = ThePlayer().GetCoins();
  const BigInteger gemsAtQuit = ThePlayer().GetGems();
  const int64_t dailyWait = Hub()._wheelOfFortuneMenuPanel->TimeRemainingForDailyFreeSpin();
  EXPECT_EQ(SaveSystem::GameLaunchCount(), 1) << "the first launch counts itself";
  Quit();

  clock->Advance(86400);
  StoreReminder::SetRandomSource([] { return 0.25; });
  Launch();
  EXPECT_GE(ThePlayer().GetCoins(), coins);
  EXPECT_EQ(ThePlayer().GetGems(), gemsAtQuit);
  EXPECT_EQ(SaveSystem::LoadFreeIAPAllowanceRemaining("free_gem", 5), 5) << "a new day's claims";
  EXPECT_EQ(Hub()._wheelOfFortuneMenuPanel->TimeRemainingForDailyFreeSpin(), dailyWait - 86400);
  EXPECT_LE(Hub()._wheelOfFortuneMenuPanel->TimeRemainingForBonusFreeSpin(), 0);
  EXPECT_EQ(market::GigaMergeMaster::SelectedOption(), 1);
  ASSERT_TRUE(RunUntil([] { return Hub().IsReminderForStoreMenuOpen(); }, 3));
  EXPECT_EQ(SaveSystem::LoadShopReminderShownCount(), 1);
  Tap("ReminderOpenStore");
  EXPECT_TRUE(Hub().IsStoreMenuOpen());
}

}  // namespace
}  // namespace torvane::testing
