/*
 * Checks the rankings menu and the rename panel on top of a signed-in leaderboard, a simulated ad
 * network and the interface hub. Some tests hand the menu a page built by hand, while others let
 * pages arrive from the hosted services and switch tabs in between. What is drawn is read back
 * from the rows, the focused row and the last toast. LaunchMenus has to run before a test touches
 * the hub, the ads or the built menus.
 */
#include "leaderboard/leaderboard_menu_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/game_configuration.h"
#include "core/localization_keys.h"
#include "leaderboard/hosted_test_support.h"
#include "leaderboard/leaderboard_builder.h"
#include "platform/ad_network_simulated.h"
#include "platform/settings.h"
#include "services/ad_manager.h"
#include "services/analytics_tracking_consent.h"
#include "support/configuration_ready.h"
#include "ui/interface_hub.h"
#include "ui/persistent_ui_manager.h"

namespace torvane {
namespace {

class LeaderboardMenuTest : public testing::HostedLeaderboardTest {
 protected:
  void SetUp() override {
    HostedLeaderboardTest::SetUp();
    Settings::Clear();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(&network);
  }
  // The ad network is a member of this fixture, so the agent pointer is cleared before the fixture
  // goes away, and the engine is stopped before that so no component still uses it.
  void TearDown() override {
    Engine::Shutdown();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(nullptr);
    Settings::Clear();
    HostedLeaderboardTest::TearDown();
  }

  // The hub, the ads, both leaderboards with ten rows, signed in and initialised.
  void LaunchMenus() {
    hub = CreateInterfaceHub();
    GameObject* persistent = GameObject::Create("Persistent");
    persistent->AddComponent<GameConfiguration>();
    ads = persistent->AddComponent<AdManager>();
    TrackingPrivacySecurity::TrackingAuth();
    // The configuration is ready before the leaderboards are built; the last wait and Settle then
    // leave no start-up call in flight when a test begins.
    ASSERT_TRUE(testing::WaitForConfigurationReady(Step));
    services = std::make_shared<LocalHostedServices>(DataFolder::Path());
    built = CreateLeaderboards(services, 10);
    ASSERT_TRUE(PumpUntil([&] { return log.Contains(LogLevel::Info, "Leaderboard initialized."); }));
    Settle();
  }
  // The hub keeps its toasts in a list and reports which was shown last. An index outside the list
  // makes at throw, which fails the test.
  std::string LastToast() { return hub->_errors.at(static_cast<size_t>(hub->LastToastIndex()))->messageText->Value; }
  // Ranks are zero-based here, as the back end counts them, so rank 0 is drawn as "1".
  HostedLeaderboardEntry Entry(int rank, const std::string& id, const std::string& name, double score) {
    HostedLeaderboardEntry entry;
    entry.Rank = rank;
    entry.PlayerId = id;
    entry.PlayerName = name;
    entry.Score = score;
    return entry;
  }
  LeaderboardEntryUI& Row(size_t i) { return *built.Menu->_leaderboardEntries.at(i).Get(); }

  SimulatedAdNetwork network;
  PersistentUIManager* hub = nullptr;
  AdManager* ads = nullptr;
  Leaderboards built;
};

TEST_F(LeaderboardMenuTest, PageOfThreeFillsThreeRowsAndFindsThePlayerById) {
  LaunchMenus();
  const std::string self = services->PlayerId();
  HostedScoresPage page;
  // The second name starts with the UTF-8 bytes of the right-to-left override and holds a line
  // break; both are dropped, giving "evilname". The literal is split because the hex escape would
  // otherwise swallow the "e" that follows. Scores without a whole-number form are bounded: NAN
  // shows 0 and 1e300 the largest int64_t.
  page.Results = {Entry(0, "someone", "Gearhead#1111", 40), Entry(1, "other", "\xE2\x80\xAE" "evil\nname#2", NAN),
                  Entry(2, self, "Gearhead#2222", 1e300)};
  built.Menu->OpenLeaderboardRankingsPage(page, true);
  // Ten rows exist but the page fills three, so rows 3 to 9 must be hidden.
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(Row(i).GetGameObject().ActiveSelf(), i < 3) << i;
  EXPECT_EQ(Row(0).rankText->Value, "1");
  EXPECT_EQ(Row(0).nameText->Value, "Gearhead");
  EXPECT_FALSE(Row(0).isPlayer) << "same name, another player";
  EXPECT_EQ(Row(1).nameText->Value, "evilname");
  EXPECT_EQ(Row(1).scoreText->Value, "0");
  EXPECT_TRUE(Row(2).isPlayer);
  EXPECT_EQ(Row(2).scoreText->Value, std::to_string(std::numeric_limits<int64_t>::max()));
  EXPECT_TRUE(Row(2).nameChangeIcon->ActiveSelf());
  // The second argument asks for focus on the player's own row: true gives index 2, and false
  // leaves the focus at the first row.
  EXPECT_EQ(built.Menu->FocusedRow(), 2);

  built.Menu->OpenLeaderboardRankingsPage(page, false);
  EXPECT_EQ(built.Menu->FocusedRow(), 0);
}

TEST_F(LeaderboardMenuTest, PageArrivingAfterATabSwitchIsNotDrawn) {
  AddOtherPlayers(3, 100);
  LaunchMenus();
  built.Menu->MenuOpen();
  EXPECT_EQ(Row(0).nameText->Value, "Loading...");
  // The tab changes before any frame has run, so the player page arrives while the global tab is
  // showing. It is kept in playerScorePage but must not redraw the rows.
  built.Menu->OnClickLeaderboardGlobalRankings();
  Settle();
  ASSERT_TRUE(built.Hosted->playerScorePage);
  // The global page was drawn without focus; the player page that came after it was not.
  EXPECT_TRUE(Row(3).isPlayer);
  EXPECT_EQ(built.Menu->FocusedRow(), 0);
  EXPECT_FALSE(built.Menu->IsPlayerTabActive());

  built.Menu->OnClickLeaderboardPlayerRankings();
  EXPECT_EQ(built.Menu->FocusedRow(), 3) << "the cached page is drawn at once";
  EXPECT_TRUE(built.Menu->IsPlayerTabActive());
}

TEST_F(LeaderboardMenuTest, ARowClearedToLoadingIsNobodysAndATapOnItOpensNothing) {
  AddOtherPlayers(3, 100);
  LaunchMenus();
  built.Menu->MenuOpen();
  Settle();
  ASSERT_TRUE(Row(3).isPlayer);
  Row(3).OnRowTapped();
  ASSERT_TRUE(built.Rename->IsMenuOpen());
  // Closed again, so that the last check can tell whether the second tap opened it.
  built.Rename->MenuClose(true);

  // The other tab, whose page has not come yet: the rows wait for it.
  built.Hosted->topScores.reset();
  // With no top scores cached, the switch has nothing to draw and resets the rows. Row 3 was the
  // player's a moment ago, and a stale isPlayer would still open the rename panel.
  built.Menu->OnClickLeaderboardGlobalRankings();
  ASSERT_EQ(Row(3).nameText->Value, "Loading...");
  EXPECT_FALSE(Row(3).isPlayer);
  Row(3).OnRowTapped();
  EXPECT_FALSE(built.Rename->IsMenuOpen());
}

TEST_F(LeaderboardMenuTest, RenameVetsFirstThenNeedsAVideoAndRenamesOncePerVideo) {
  // No video loads until the fill rate comes back, however many frames the start-up takes.
  Settings::SetDouble("ad_network_fill_rate", 0);
  LaunchMenus();
  LeaderboardNameChangeMenuPanel& rename = *built.Rename;
  InputField& input = *rename.newPlayerNameInput.Get();
  rename.MenuOpen();
  EXPECT_EQ(input.CharacterLimit, 20u);

  // Four characters with the spaces but two without: the spaces do not count, so the name is too
  // short. The name is vetted before the ad is considered, so no video is spent on a refused one.
  input.SetText(" ab ");
  rename.OnClickSubmit();
  EXPECT_EQ(LastToast(), std::string("<") + LocalizationKeys::WarningLeaderboardNameTooShort + ">");
  EXPECT_FALSE(network.ShowingAd());

  input.SetText("Gearhead");
  ASSERT_FALSE(ads->IsRewardedAdReady());
  rename.OnClickSubmit();
  EXPECT_EQ(LastToast(), std::string("<") + LocalizationKeys::WarningNoAdAvailable + ">");

  Settings::SetDouble("ad_network_fill_rate", 1);
  RunFor(13);  // the retry after a load without an ad, then a load
  ASSERT_TRUE(ads->IsRewardedAdReady());
  rename.OnClickSubmit();
  // The second submit comes while the video is up and must not queue another rename; the log count
  // at the end checks that.
  rename.OnClickSubmit();
  EXPECT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(5 + Step);
  network.CloseAd();
  Settle();
  EXPECT_EQ(built.Hosted->GetPlayerName(), "Gearhead");
  size_t renames = 0;
  // The comparison adds 1 for each matching line and 0 for the others.
  for (const LogEntry& entry : log.Entries()) renames += entry.Text == "Player name updated";
  EXPECT_EQ(renames, 1u);
  EXPECT_FALSE(rename.IsMenuOpen());
  EXPECT_EQ(SaveSystem::LoadLeaderboardLastNameChangeTS(), Start);
}

}  // namespace
}  // namespace torvane
