/*
 * Drives the ad manager frame by frame against a simulated ad network and checks who gets paid,
 * when the game pauses and when an interstitial may appear. A test launches the components,
 * advances game time until ads are loaded, asks the manager for an ad, then lets the network
 * finish or close it. Results come back through the reward handler, the static event subscriptions
 * and the network's record of the ad on screen. Time moves only when frames are stepped, so a
 * network or manager reaction shows up after a step, not right after the call that causes it.
 */
#include "services/ad_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/game_configuration.h"
#include "core/save_system.h"
#include "economy/ads_link.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "platform/ad_network_simulated.h"
#include "platform/data_folder.h"
#include "platform/settings.h"
#include "services/analytics_tracking_consent.h"
#include "support/engine_fixture.h"
#include "support/configuration_ready.h"

namespace torvane {
namespace {

// The ads on the simulated network with its default timings: it starts 1 s after the
// manager asks, and a load takes 2 s, so from 3 s on a rewarded video and an
// interstitial are loaded.
class AdManagerTest : public testing::EngineTest {
 protected:
  static constexpr double Step = 1.0 / 64;  // exact, so the clock lands on the times asked
  // The manager's first frame, when the interstitial clock starts.
  static constexpr double Started = Step;
  static constexpr double Loaded = 3;

  // The network agent and the availability subscription are in place before Launch creates the
  // manager, so the very first announcement is recorded too.
  void SetUp() override {
    EngineTest::SetUp();
    Settings::Clear();
    GameConfiguration::Reset();
    DataFolder::Configure(TempDir() + "/data");
    AdNetwork::SetAgent(&network);
    availability = AdManager::OnRewardedAdAvailabilityChanged.Subscribe(
        [this](bool ready) { announced.push_back(ready); });
  }
  void TearDown() override {
    // The engine goes down first, while its components can still reach the network. The agent is
    // then withdrawn, because it points at a member of this fixture that dies with it.
    Engine::Shutdown();
    GameConfiguration::Reset();
    AdNetwork::SetAgent(nullptr);
    Settings::Clear();
    DataFolder::Configure();
    EngineTest::TearDown();
  }

  // The launch as far as ads go: saves, the configuration component, the ads, tracking
  // consent, and (unless told otherwise) the configuration fetched and ready.
  AdManager* Launch(bool configurationReady = true) {
    // With configurationReady false, the manager runs and the network still loads its ads, but the
    // manager reports none ready until MakeConfigurationReady is called.
    GameObject* persistent = GameObject::Create("Persistent");
    persistent->AddComponent<SaveSystem>();
    persistent->AddComponent<GameConfiguration>();
    AdManager* ads = persistent->AddComponent<AdManager>();
    TrackingPrivacySecurity::TrackingAuth();
    if (configurationReady) MakeConfigurationReady();
    return ads;
  }
  // ASSERT_TRUE needs a function that returns void, so it cannot stand in Launch, which returns a
  // pointer. A failure leaves this helper alone and Launch carries on.
  static void MakeConfigurationReady() { ASSERT_TRUE(testing::WaitForConfigurationReady(Step)); }

  // Frames up to the game time, the last one shortened to land on it exactly.
  static void AdvanceTo(double gameTime) {
    while (Time::GameTime() + Step <= gameTime) Engine::Step(Step);
    // Needed for targets off the 1/64 s grid, such as the 89.9 s pacing case. A target already in
    // the past steps no frame at all.
    if (Time::GameTime() < gameTime) Engine::Step(gameTime - Time::GameTime());
  }
  static void RunFor(double seconds) { AdvanceTo(Time::GameTime() + seconds); }

  // Watches the rewarded video on screen to its end and closes it.
  void WatchToTheEnd() {
    // The reward falls due 5 s into the video; the extra frame makes sure it has been handed out
    // before the video is closed.
    RunFor(5 + Step);
    network.CloseAd();
    Engine::Step(Step);
  }

  // With no ad on screen ShowingAd() is empty, which compares unequal to a unit, so this gives
  // false.
  bool InterstitialShowing() const { return network.ShowingAd() == AdUnit::Interstitial; }

  SimulatedAdNetwork network;
  Subscription availability;
  // The announced values in order of arrival, repeats included, so a test can compare the whole
  // sequence.
  std::vector<bool> announced;
};

// The requester's handler runs before the subscribers of OnRewardedAdRewarded, and the pause spans
// from the request to the close, not just to the reward.
TEST_F(AdManagerTest, RewardedVideoPaysItsRequesterOnceAndPausesTheGameUntilItCloses) {
  AdManager* ads = Launch();
  AdvanceTo(Loaded);
  ASSERT_TRUE(ads->IsRewardedAdReady());
  int paid = 0, observed = 0, closed = 0;
  Subscription observer = AdManager::OnRewardedAdRewarded.Subscribe([&] {
    EXPECT_EQ(paid, 1) << "observers hear of a reward after its requester was paid";
    ++observed;
  });
  Subscription closing = AdManager::OnRewardedAdClosed.Subscribe([&] { ++closed; });

  ads->ShowRewardedAd(AdPlacement::FreeGear, [&] { ++paid; });
  // Checked before any frame is stepped: the pause must come from the call itself, not from the
  // network's later report that the ad opened.
  EXPECT_TRUE(GameConfiguration::GamePaused) << "paused from the request";
  EXPECT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  RunFor(2);
  // Coming back to the window mid-video does not resume play.
  Engine::SendApplicationFocus(false);
  Engine::SendApplicationFocus(true);
  Engine::Step(Step);
  EXPECT_TRUE(GameConfiguration::GamePaused);
  // With the 2 s and the single frame before it, this passes the 5 s mark by 1/64 s, so the reward
  // is out while the video is still open.
  RunFor(3);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(observed, 1);
  EXPECT_TRUE(GameConfiguration::GamePaused) << "still paused until the video closes";

  network.CloseAd();
  Engine::Step(Step);
  EXPECT_FALSE(GameConfiguration::GamePaused);
  EXPECT_EQ(closed, 1);
  // Time for a late or repeated reward to turn up; the counts below must stay at one.
  RunFor(10);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(observed, 1);
}

// Closing a video before its reward leaves no handler that a later video could pay.
TEST_F(AdManagerTest, AVideoClosedWithoutItsRewardPaysNobodyLater) {
  AdManager* ads = Launch();
  AdvanceTo(Loaded);
  int freeGears = 0, boosts = 0;
  ads->ShowRewardedAd(AdPlacement::FreeGear, [&] { ++freeGears; });
  // Two of the five seconds, so the video is closed with its handler still unpaid.
  RunFor(2);
  network.CloseAd();
  Engine::Step(Step);
  EXPECT_FALSE(GameConfiguration::GamePaused);

  // The next video loads without being asked for, and a load takes 2 s.
  RunFor(2);
  ASSERT_TRUE(ads->IsRewardedAdReady());
  ads->ShowRewardedAd(AdPlacement::Boost, [&] { ++boosts; });
  WatchToTheEnd();
  EXPECT_EQ(freeGears, 0);
  EXPECT_EQ(boosts, 1);
}

// Covers three refusals: no video loaded, ads switched off, and another video already on screen.
// The last request, which does show, proves that none of the refused handlers was kept to be paid
// by a later video.
TEST_F(AdManagerTest, ARequestThatDoesNotShowIsDroppedUnpaid) {
  AdManager* ads = Launch(false);
  int noVideoYet = 0, adsOff = 0, shown = 0, overAnother = 0, later = 0;
  ads->ShowRewardedAd(AdPlacement::FreeGear, [&] { ++noVideoYet; });
  AdvanceTo(Loaded);
  ASSERT_TRUE(network.IsRewardedVideoAvailable());
  EXPECT_FALSE(ads->IsRewardedAdReady()) << "ads are off until the configuration is ready";
  ads->ShowRewardedAd(AdPlacement::FreeBlocker, [&] { ++adsOff; });
  EXPECT_FALSE(network.ShowingAd());
  EXPECT_FALSE(GameConfiguration::GamePaused);

  MakeConfigurationReady();
  ASSERT_TRUE(ads->IsRewardedAdReady());
  ads->ShowRewardedAd(AdPlacement::DoubleAfkReward, [&] { ++shown; });
  // Asked for while the previous request's video is up, so this handler must be dropped and must
  // not replace the one being watched.
  ads->ShowRewardedAd(AdPlacement::PlayerLevelUp, [&] { ++overAnother; });
  WatchToTheEnd();
  RunFor(2);
  ads->ShowRewardedAd(AdPlacement::IAPStore, [&] { ++later; });
  WatchToTheEnd();

  EXPECT_EQ(noVideoYet, 0);
  EXPECT_EQ(adsOff, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(overAnother, 0);
  EXPECT_EQ(later, 1);
}

TEST_F(AdManagerTest, AnnouncesEachChangeOfRewardedAvailability) {
  AdManager* ads = Launch();
  AdvanceTo(Loaded);
  // The service's start is announced as "none yet", before the first video loads.
  EXPECT_EQ(announced, (std::vector<bool>{false, true}));
  // Showing uses up the loaded video, which accounts for the next false; the true after it arrives
  // once the replacement has loaded, 2 s after the close.
  ads->ShowRewardedAd(AdPlacement::FreeGear, [] {});
  WatchToTheEnd();
  EXPECT_EQ(announced, (std::vector<bool>{false, true, false}));
  RunFor(2);
  EXPECT_EQ(announced, (std::vector<bool>{false, true, false, true}));
}

// A reason for ads to be off: either the configuration has not arrived, or it has and the build
// version rules them out.
struct NoAdsCase {
  const char* Name;
  const char* BuildVersion;
  bool ConfigurationReady;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const NoAdsCase& c, std::ostream* os) { *os << c.Name; }

class AdManagerOffTest : public AdManagerTest, public ::testing::WithParamInterface<NoAdsCase> {};

TEST_P(AdManagerOffTest, ShowsNoAdOfEitherKind) {
  GameConfiguration::SetApplicationVersion(GetParam().BuildVersion);
  AdManager* ads = Launch(GetParam().ConfigurationReady);
  // An hour played and 200 s of running clear both the 10 minute grace and the 90 s interval, so
  // neither can be what holds the interstitial back.
  SaveSystem::SaveTotalPlayedMinutes(60);
  AdvanceTo(200);
  // The network does hold both ads; without these two checks the test would also pass when nothing
  // had loaded.
  ASSERT_TRUE(network.IsRewardedVideoAvailable());
  ASSERT_TRUE(network.IsInterstitialReady());
  EXPECT_FALSE(ads->IsAdsEnabled());
  EXPECT_FALSE(ads->IsRewardedAdReady());
  EXPECT_FALSE(ads->IsInterstitialAdLoaded());
  int paid = 0;
  ads->ShowRewardedAd(AdPlacement::FreeGear, [&] { ++paid; });
  ads->InterstitialAdOpportunity();
  ads->ShowInterstitialAd(AdPlacement::GameInterstitial);
  // Twice the length of a rewarded video, so a reward from an ad wrongly started would be counted.
  RunFor(10);
  EXPECT_FALSE(network.ShowingAd());
  EXPECT_EQ(paid, 0);
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AdManagerOffTest,
                         ::testing::Values(NoAdsCase{"BeforeTheConfiguration", "1.11.2", false},
                                           NoAdsCase{"DevelopmentBuild", "1.12.0", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PacingCase {
  const char* Name;
  int64_t SavedMinutesPlayed;
  // Counted from the manager's first frame, since no ad has been shown yet in these cases.
  double SecondsSinceLastAd;
  bool Shows;
};

void PrintTo(const PacingCase& c, std::ostream* os) { *os << c.Name; }

class AdManagerPacingTest : public AdManagerTest, public ::testing::WithParamInterface<PacingCase> {};

// Both limits are inclusive: 10 saved minutes and 90 s show an ad, while 9 minutes or 89.9 s do
// not. In the grace case the 200 s of running do not make up for the missing saved minute.
TEST_P(AdManagerPacingTest, InterstitialOpportunityFollowsGraceAndInterval) {
  const PacingCase& c = GetParam();
  Launch();
  AdvanceTo(Loaded);
  SaveSystem::SaveTotalPlayedMinutes(c.SavedMinutesPlayed);
  AdvanceTo(Started + c.SecondsSinceLastAd);
  // The opportunity is raised through the InterstitialAds link, so the link must lead to this very
  // manager.
  ASSERT_EQ(InterstitialAds::Get(), AdManager::Instance());
  InterstitialAds::Get()->InterstitialAdOpportunity();
  EXPECT_EQ(InterstitialShowing(), c.Shows);
  Engine::Step(Step);
  EXPECT_FALSE(GameConfiguration::GamePaused) << "interstitials do not pause the game";
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerPacingTest,
                         ::testing::Values(PacingCase{"InGracePeriod", 9, 200, false},
                                           PacingCase{"GracePeriodJustOver", 10, 200, true},
                                           PacingCase{"IntervalNotYetOver", 10, 89.9, false},
                                           PacingCase{"IntervalJustOver", 10, 90, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdManagerTest, EveryFullScreenAdRestartsTheInterval) {
  AdManager* ads = Launch();
  SaveSystem::SaveTotalPlayedMinutes(10);
  // By now an interstitial is due, 90 s having passed since the first frame, so the refusal 60 s
  // after the rewarded video can come only from that video restarting the interval.
  AdvanceTo(100);
  ads->ShowRewardedAd(AdPlacement::Boost, [] {});
  Engine::Step(Step);  // opened
  // The interval runs from the opening, which is reported in the frame after the request, so the
  // time is read after that step.
  double rewardedOpened = Time::GameTime();
  WatchToTheEnd();
  AdvanceTo(rewardedOpened + 60);
  ads->InterstitialAdOpportunity();
  EXPECT_FALSE(InterstitialShowing());
  AdvanceTo(rewardedOpened + 90);
  ads->InterstitialAdOpportunity();
  ASSERT_TRUE(InterstitialShowing());
  Engine::Step(Step);  // opened
  double interstitialOpened = Time::GameTime();
  network.CloseAd();

  // The next one needs a load of its own and the whole interval again.
  AdvanceTo(interstitialOpened + 10);
  // Too early to show, and nothing is loaded either, but the call still starts the load that the
  // next lines wait for.
  ads->InterstitialAdOpportunity();
  RunFor(2);
  ASSERT_TRUE(network.IsInterstitialReady());
  AdvanceTo(interstitialOpened + 89);
  ads->InterstitialAdOpportunity();
  EXPECT_FALSE(InterstitialShowing());
  AdvanceTo(interstitialOpened + 90);
  ads->InterstitialAdOpportunity();
  EXPECT_TRUE(InterstitialShowing());
}

// Unlike a rewarded video, a used interstitial is not replaced until an opportunity asks for it:
// 200 s after the close there is still none.
TEST_F(AdManagerTest, AnOpportunityWithoutALoadedInterstitialOnlyAsksForALoad) {
  AdManager* ads = Launch();
  SaveSystem::SaveTotalPlayedMinutes(10);
  AdvanceTo(100);
  ads->InterstitialAdOpportunity();
  ASSERT_TRUE(InterstitialShowing());
  network.CloseAd();
  AdvanceTo(300);
  ASSERT_FALSE(network.IsInterstitialReady());

  ads->InterstitialAdOpportunity();
  EXPECT_FALSE(InterstitialShowing());
  RunFor(2);
  EXPECT_TRUE(network.IsInterstitialReady());
  EXPECT_FALSE(InterstitialShowing()) << "the load that finished does not show by itself";
  // Shows straight away, so the opportunity that merely started a load did not restart the
  // interval.
  ads->InterstitialAdOpportunity();
  EXPECT_TRUE(InterstitialShowing());
}

}  // namespace
}  // namespace torvane
