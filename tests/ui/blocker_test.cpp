/*
 * Builds a small board whose last tile and second main gear are locked by a blocker, and checks
 * how the kinds of blocker are opened, refused, shown and remembered. A test begins with
 * StartWith, which keeps the blocker's JSON so that Restart and RestartWithGearOn can build the
 * same board for a later run. Engine::Shutdown ends a run, and a later run learns of an opening
 * from the saves. Clicks go to the blocker's button, and their outcome is read from Locked, Free,
 * the toasts and the player's balance.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/blocker.h"
#include "board/main_gear_rotation_handler.h"
#include "board/tile.h"
#include "economy/map_manager_links.h"
#include "engine/log.h"
#include "market_test_support.h"
#include "ui/blocker_view.h"

namespace torvane::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Texts that keep their value, so a test sees what was put in.
class ValueTexts : public ILocalizedTextSource {
 public:
  std::string GetLocalizedText(const std::string& key) override { return "<" + key + " [PLACEHOLDER1]>"; }
};

// The game's seams as the game sets them, counting the cheerful clicks.
struct GameSeams : IWarningToasts, IBlockerServices {
  // Registers itself for both seams on construction and withdraws on destruction, so the two stay
  // set across the restarts within a test.
  GameSeams() {
    WarningToasts::Set(this);
    BlockerServices::Set(this);
  }
  ~GameSeams() override {
    WarningToasts::Clear(this);
    BlockerServices::Clear(this);
  }
  void ShowMessageWarningToUser(const std::string& message, float extension) override {
    // Messages go to the interface hub as toasts, where TakeWarnings finds them, so the hub has to
    // exist before a blocker warns.
    PersistentUIManager::Instance()->ShowMessageWarningToUser(message, extension);
  }
  bool IsRewardedAdReady() const override { return link.IsRewardedAdReady(); }
  void ShowFreeBlockerAd(std::function<void()> onRewarded) override { link.ShowFreeBlockerAd(std::move(onRewarded)); }
  // Counts instead of playing. The count lives in the fixture and survives a restart, which is how
  // a test sees that re-opening a saved blocker makes no click.
  void PlayHappyButtonClickSound() override { ++HappyClicks; }
  BlockerServicesLink link;
  int HappyClicks = 0;
};

// Two main gears; the second and its tile lie behind the blocker.
nlohmann::json BlockerBoard(const nlohmann::json& blocker) {
  // tile_a, tile_b and tile_c form a chain from main to main_2. By default only tile_c and main_2
  // are locked, so tile_a stays usable for a gear.
  nlohmann::json board = nlohmann::json::parse(R"({
    "name": "Blocked board",
    "mainGears": [
      {"name": "main", "position": [0, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10},
      {"name": "main_2", "position": [6, 0], "radius": 0.9, "toothCount": 12, "direction": 1, "speed": 10}
    ],
    "tiles": [
      {"name": "tile_a", "position": [1.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main"},
      {"name": "tile_b", "position": [3, 0], "order": 1, "neighbours": ["tile_a", "tile_c"]},
      {"name": "tile_c", "position": [4.5, 0], "order": 0, "neighbours": ["tile_b"], "mainGear": "main_2"}
    ],
    "stalls": [{"name": "stall_1", "position": [-1.5, -2]}, {"name": "stall_2", "position": [0, -2]}],
    "trashCan": {"name": "trash_can", "position": [3, -2]}
  })");
  // One-element lists spelled as arrays: a braced single value is not an array for every compiler.
  nlohmann::json entry = {{"name", "blocker_1"},
                          {"position", {5, 0}},
                          {"tiles", nlohmann::json::array({"tile_c"})},
                          {"mainGears", nlohmann::json::array({"main_2"})}};
  // Keys given by the test are added, or replace the defaults above where they have the same name.
  entry.update(blocker);
  board["blockers"] = nlohmann::json::array({entry});
  return board;
}

class BlockerTest : public MarketTest {
 protected:
  void SetUp() override {
    MarketTest::SetUp();
    LocalizedText::SetSource(&valueTexts);
  }
  void TearDown() override {
    MarketTest::TearDown();
    LocalizedText::ClearSource(&valueTexts);
  }

  // Board 1 and board 2 are the same board, so both have a blocker_1.
  void Start(const nlohmann::json& blocker, int64_t coins, int64_t gems = 0, bool withAds = false) {
    std::string error;
    auto parsed = BoardLayout::Parse(BlockerBoard(blocker).dump(), "blocked", error);
    ASSERT_TRUE(parsed) << error;
    board = *parsed;
    GameObject* persistent = GameObject::Create("Persistent");
    // Board loads replace the scene; the saves and managers on this object have to outlive them.
    GameObject::DontDestroyOnLoad(persistent);
    persistent->AddComponent<SaveSystem>();
    SaveSystem::SaveTutorialState(TutorialState::Finished);
    // Written before the player is created below, so it starts with these balances. A restart
    // writes them anew, replacing what the earlier run left.
    SaveSystem::SavePlayerCoins(coins);
    SaveSystem::SavePlayerGems(gems);
    persistent->AddComponent<GameConfiguration>();
    persistent->AddComponent<LevelManager>();
    if (withAds) {
      persistent->AddComponent<AdManager>();
      TrackingPrivacySecurity::TrackingAuth();
    }
    player = GameObject::Create("Player")->AddComponent<Player>();
    hub = CreateInterfaceHub();
    // The build function runs again on later board loads, so it holds its own copy instead of the
    // member, which a restart reassigns.
    const BoardLayout layoutCopy = board;
    auto build = [layoutCopy] {
      BuildBoardScene(layoutCopy);
      BuildBoardBlockers(layoutCopy);
    };
    SceneManager::SetBuildList({{"Board", build}, {"Again", build}});
    SceneManager::LoadSceneImmediately(0);
    if (withAds) MakeConfigurationReady();
    Engine::Step(Step);
  }
  void Restart(int64_t coins, int64_t gems = 0) {
    // Shuts down without a quit message, so a test that needs pending saves on disk calls
    // SendApplicationQuit first.
    Engine::Shutdown();
    Start(blockerJson, coins, gems);
  }
  void StartWith(const nlohmann::json& blocker, int64_t coins, int64_t gems = 0, bool withAds = false) {
    blockerJson = blocker;
    Start(blocker, coins, gems, withAds);
  }
  // The run ends and the next one finds a gear of that power saved on the tile.
  void RestartWithGearOn(const char* tile, int power, int64_t coins) {
    Engine::Shutdown();
    {
      // A run with nothing but the save system writes the gear, and the quit message makes it
      // reach the disk before the shutdown.
      GameObject* saves = GameObject::Create("Saves");
      saves->AddComponent<SaveSystem>();
      SaveSystem::SaveGear(GearProperties::Asset().GetGearProperty(power), tile);
      Engine::SendApplicationQuit();
      Engine::Shutdown();
    }
    Start(blockerJson, coins);
  }

  static Blocker* TheBlocker() {
    GameObject* object = Engine::Find("blocker_1");
    // A blocker waiting to be destroyed counts as gone, so Free() need not wait for the object to
    // be removed.
    return object && !object->IsPendingDestroy() ? object->GetComponent<Blocker>() : nullptr;
  }
  static BlockerView* TheView() {
    GameObject* object = Engine::Find("blocker_1");
    return object ? object->GetComponent<BlockerView>() : nullptr;
  }
  // A click on the blocker, through the pointer.
  void Click() {
    // Only for a blocker that is still there; the step lets the click take effect before the test
    // looks.
    TheBlocker()->GetGameObject().GetComponent<MenuButton>()->OnClick.Raise(nullptr);
    Engine::Step(Step);
  }
  static Tile* TileC() { return Engine::Find("tile_c")->GetComponent<Tile>(); }
  static MainGearRotationHandler* Main2() { return Engine::Find("main_2")->GetComponent<MainGearRotationHandler>(); }
  // Locked and Free are not opposites: with only the tile or only the gear released both are
  // false, so a half-done opening fails either check.
  static bool Locked() { return TileC()->IsTileBlocked && Main2()->IsBlocked(); }
  static bool Free() { return !TileC()->IsTileBlocked && !Main2()->IsBlocked() && !TheBlocker(); }

  ValueTexts valueTexts;
  GameSeams seams;
  CountingInterstitials interstitials;
  BoardLayout board;
  nlohmann::json blockerJson;
};

TEST_F(BlockerTest, ACoinBlockerOpensForItsPriceOnceAndStaysOpenOnThisBoardOnly) {
  // 10k is 10000, so 9999 is one coin short and the first click may only bring up a warning.
  StartWith({{"kind", "coins"}, {"price", "10k"}}, 9999);
  ASSERT_NE(TheBlocker(), nullptr);
  EXPECT_EQ(Engine::Find("cost")->GetComponent<WorldText>()->Value, "10.0k");
  Click();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_MONEY [PLACEHOLDER1]>"));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(player->GetCoins(), BigInteger(9999));

  player->AddCoins(1, false, false, false);
  Click();
  EXPECT_THAT(TakeWarnings(), IsEmpty());
  EXPECT_EQ(player->GetCoins(), BigInteger(0));
  EXPECT_EQ(interstitials.Opportunities, 1);
  EXPECT_TRUE(Free());
  EXPECT_EQ(seams.HappyClicks, 1);
  EXPECT_TRUE(Engine::Find("blocker_1_particles")->GetComponent<ParticleBurst>()->IsPlaying());
  Engine::SendApplicationQuit();

  // Restarts with 0 coins, so an open blocker can only come from the save and not from a second
  // purchase.
  Restart(0);
  EXPECT_TRUE(Free()) << "opened for good";
  EXPECT_EQ(seams.HappyClicks, 1) << "the silent re-opening plays nothing";
  EXPECT_FALSE(Engine::Find("blocker_1_particles")->GetComponent<ParticleBurst>()->IsPlaying());

  LevelManager::LoadLevel(1);
  RunFor(0.2);
  ASSERT_NE(TheBlocker(), nullptr) << "the same name on another board";
  EXPECT_TRUE(Locked());
}

TEST_F(BlockerTest, AGearAnOlderSaveHoldsUnderTheBlockerStaysAndComesFreeWithIt) {
  // This first run serves only to set the blocker that the restart builds again.
  StartWith({{"kind", "coins"}, {"price", "100"}}, 100);
  // As an older version left it: a gear saved on a tile that is locked now.
  RestartWithGearOn("tile_c", 3, 100);
  ASSERT_NE(TileC()->GetGear(), nullptr);
  EXPECT_EQ(TileC()->GetGear()->GetGearPower(), 3);
  EXPECT_TRUE(Locked());
  Click();
  EXPECT_TRUE(Free());
  EXPECT_EQ(TileC()->GetGear()->GetGearPower(), 3);
  EXPECT_EQ(SaveSystem::LoadGear("tile_c").GearPower, 3);
}

TEST_F(BlockerTest, AGemBlockerIsTintedByTheGemsAndItsOpeningReachesTheDiskWithTheGems) {
  StartWith({{"kind", "gems"}, {"price", "50"}}, 1'000'000, 49);
  BlockerView* view = TheView();
  Click();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NOT_ENOUGH_GEM [PLACEHOLDER1]>"));
  // A coin change must not make a gem blocker look affordable: 49 gems are still one short of 50,
  // whatever the coins.
  player->AddCoins(1, false, false, false);
  EXPECT_FALSE(view->IsButtonAffordable()) << "coins do not pay a gem blocker";
  player->AddGems(1);
  EXPECT_TRUE(view->IsButtonAffordable());
  EXPECT_EQ(view->blockerMenuButton->RestColor(), view->canAffordColor);
  player->AddGems(-1);
  EXPECT_FALSE(view->IsButtonAffordable());
  player->AddGems(1);

  Click();
  EXPECT_EQ(player->GetGems(), BigInteger(0));
  EXPECT_TRUE(Free());
  EXPECT_EQ(interstitials.Opportunities, 0);
  EXPECT_FALSE(SaveSystem::SaveRequired()) << "the opening was written with the gems";
  // A kill now: nothing more is written.
  Engine::Shutdown();
  Start(blockerJson, 0);
  EXPECT_TRUE(Free());
  EXPECT_EQ(player->GetGems(), BigInteger(0));
}

TEST_F(BlockerTest, AGearPowerBlockerAsksForItsPowerAndOpensOnceItIsReachedOnThisBoard) {
  StartWith({{"kind", "gearPower"}, {"gearPower", 12}}, 100);
  BlockerView* view = TheView();
  EXPECT_EQ(Engine::Find("cost")->GetComponent<WorldText>()->Value, "");
  EXPECT_EQ(view->_blockerUnlockLocalGearLevelImage->GetGearPower(), 12);
  // 11 is one below the asked 12, so the tint refuses and the click names the power needed.
  player->SetLocalHighestGearPower(11);
  EXPECT_EQ(view->blockerMenuButton->RestColor(), view->cannotAffordColor);
  Click();
  EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_BLOCKER_CRAFT_TO_UNLOCK 12>"));
  EXPECT_TRUE(Locked());

  player->SetLocalHighestGearPower(12);
  EXPECT_EQ(view->blockerMenuButton->RestColor(), view->canAffordColor);
  Click();
  EXPECT_TRUE(Free());
  // The power is a condition and not a price: the coins stay untouched.
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
}

// After a board load the tint and the tap agree: a 12 standing on the board counts, a 12 on
// the board left behind does not.
TEST_F(BlockerTest, AGearPowerBlockerCountsThePowerThatStandsOnItsBoardAfterABoardLoad) {
  const struct {
    const char* name;
    int board;
    bool opens;
  } cases[] = {{"the board again, its 12 back on it", 0, true}, {"the other board, without a 12", 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartWith({{"kind", "gearPower"}, {"gearPower", 12}}, 100);
    // The 12 is saved on tile_a of board 0. Loading board 0 brings it back and the blocker opens;
    // board 1 has no such gear, so the power reached on board 0 must not count there.
    RestartWithGearOn("tile_a", 12, 100);
    ASSERT_EQ(Engine::Find("tile_a")->GetComponent<Tile>()->GetGear()->GetGearPower(), 12);
    LevelManager::LoadLevel(c.board);
    RunFor(0.5);
    BlockerView* view = TheView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->blockerMenuButton->RestColor(), c.opens ? view->canAffordColor : view->cannotAffordColor);
    Click();
    EXPECT_EQ(Free(), c.opens);
    const std::vector<std::string> refusal = {"<WARNING_BLOCKER_CRAFT_TO_UNLOCK 12>"};
    EXPECT_EQ(TakeWarnings(), c.opens ? std::vector<std::string>{} : refusal);
    Engine::Shutdown();
    // Removes the saves, or a blocker opened in this case would be open in the next one as well.
    std::filesystem::remove_all(TempDir() + "/data");
  }
}

TEST_F(BlockerTest, AnAdBlockerOpensOnlyWhenItsVideoIsRewarded) {
  StartWith({{"kind", "ad"}}, 100, 0, true);
  EXPECT_EQ(Engine::Find("cost")->GetComponent<WorldText>()->Value, "");
  // Whether an ad is loaded at this point is left open; the refusal is checked only if none is.
  if (!AdManager::Instance()->IsRewardedAdReady()) {
    Click();
    EXPECT_THAT(TakeWarnings(), ElementsAre("<WARNING_NO_AD_AVAILABLE [PLACEHOLDER1]>"));
  }
  for (int i = 0; i < 640 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
  ASSERT_TRUE(AdManager::Instance()->IsRewardedAdReady());
  EXPECT_EQ(TheView()->blockerMenuButton->RestColor(), TheView()->canAffordColor);

  Click();
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(1);
  network.CloseAd();  // early: no reward
  Engine::Step(Step);
  EXPECT_TRUE(Locked());

  for (int i = 0; i < 640 && !AdManager::Instance()->IsRewardedAdReady(); ++i) Engine::Step(Step);
  Click();
  // The first video was closed after 1 second and earned nothing; this one runs a step past 5
  // seconds and is rewarded.
  RunFor(5 + Step);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_TRUE(Free());
  EXPECT_EQ(player->GetCoins(), BigInteger(100));
}

TEST_F(BlockerTest, APriceThatIsNoPriceKeepsTheBlockerLockedWithAnErrorNamingIt) {
  const struct {
    const char* price;
    const char* logged;  // empty: nothing to report
  } cases[] = {{"lots", "\"lots\""}, {"-5", "\"-5\""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    for (const char* kind : {"coins", "gems"}) {
      // Captures from before the board is built, because the price is reported while the game
      // starts.
      LogCapture log;
      StartWith({{"kind", kind}, {"price", c.price}}, 1'000'000'000, 1'000'000'000);
      if (*c.logged) {
        EXPECT_TRUE(log.ContainsSubstring(std::string("Blocker blocker_1: the price ") + c.logged));
      }
      // A refused price becomes UnreachablePrice, so even a billion coins and gems do not open the
      // blocker.
      EXPECT_EQ(TheBlocker()->UnlockCost(), BigInteger(Blocker::UnreachablePrice));
      Click();
      EXPECT_TRUE(Locked()) << kind;
      TakeWarnings();
      Engine::Shutdown();
      std::filesystem::remove_all(TempDir() + "/data");
    }
  }
}

}  // namespace
}  // namespace torvane::testing
