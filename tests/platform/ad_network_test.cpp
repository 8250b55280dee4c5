/*
 * Drives the simulated ad network frame by frame and checks which notifications it raises, in what
 * order and after how much time. The fixture turns each event into a short word in one list; a
 * test advances the engine, then takes the list and compares it, which leaves it empty for the
 * next check. Showing or closing an ad raises nothing inside the call, so a test must step the
 * engine before it looks for the words. The parameterised test varies the fill rate and the state
 * of the network.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/time.h"
#include "engine/ui_rect_transform.h"
#include "platform/ad_network_simulated.h"
#include "platform/network_reachability.h"
#include "platform/settings.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Every notification of the network, in order, as short words.
class AdNetworkTest : public testing::EngineTest {
 protected:
  static constexpr double Step = 1.0 / 64;  // exact, so whole seconds land on a frame

  void SetUp() override {
    EngineTest::SetUp();
    Settings::Clear();
    // The centre of this screen is (540, 960), the point where the card test casts its ray.
    Screen::SetSize(1080, 1920);
    // The callbacks capture this, so the fixture holds the subscriptions and clears them in
    // TearDown, while the members they use still exist.
    subscriptions.push_back(network.OnSdkInitializationCompleted.Subscribe([this] { Note("init"); }));
    subscriptions.push_back(network.OnInterstitialReady.Subscribe([this](const AdInfo&) { Note("interstitial-ready"); }));
    subscriptions.push_back(
        network.OnInterstitialOpened.Subscribe([this](const AdInfo&) { Note("interstitial-opened"); }));
    subscriptions.push_back(network.OnRewardedVideoAvailable.Subscribe([this](const AdInfo& info) {
      lastInfo = info;
      Note("available");
    }));
    subscriptions.push_back(network.OnRewardedVideoUnavailable.Subscribe([this] { Note("unavailable"); }));
    subscriptions.push_back(network.OnRewardedVideoRewarded.Subscribe(
        [this](const std::string& placement, const AdInfo&) { Note("rewarded:" + placement); }));
    subscriptions.push_back(network.OnRewardedVideoOpened.Subscribe([this](const AdInfo&) { Note("opened"); }));
    subscriptions.push_back(network.OnRewardedVideoClosed.Subscribe([this](const AdInfo&) { Note("closed"); }));
  }
  void TearDown() override {
    // The engine goes down before the subscriptions are cleared, and only then are the settings
    // and the reachability source put back, so that nothing set by the fill test reaches a later
    // one.
    Engine::Shutdown();
    subscriptions.clear();
    Settings::Clear();
    NetworkReachability::SetSource(nullptr);
    EngineTest::TearDown();
  }

  void Note(const std::string& what) { notes.push_back(what); }
  // Hands out the words and leaves the list empty, so each check sees only what came since the one
  // before.
  std::vector<std::string> TakeNotes() { return std::exchange(notes, {}); }
  // Steps whole frames until the unscaled clock reaches the target, so RunFor(1) makes 64 steps.
  // The small tolerance keeps a rounding error in the sum from costing an extra frame.
  static void RunFor(double seconds) {
    double until = Time::UnscaledTime() + seconds;
    while (Time::UnscaledTime() < until - 1e-9) Engine::Step(Step);
  }

  // Started with both units; after this the rewarded video is loaded.
  void StartWithRewardedLoaded() {
    network.Init("5e0c3b9a1", {AdUnit::Interstitial, AdUnit::RewardedVideo});
    RunFor(3);  // start (1 s) and the first load (2 s)
    // A failed ASSERT leaves only this helper; the calling test would still go on.
    ASSERT_TRUE(network.IsRewardedVideoAvailable());
    // Drops "init" and "available", so a test's own list starts with what it does itself.
    TakeNotes();
  }

  // Declared before the subscriptions, so it is destroyed after them.
  SimulatedAdNetwork network;
  std::vector<Subscription> subscriptions;
  std::vector<std::string> notes;
  AdInfo lastInfo;
};

TEST_F(AdNetworkTest, StartsThenKeepsARewardedVideoLoaded) {
  network.Init("5e0c3b9a1", {AdUnit::Interstitial, AdUnit::RewardedVideo});
  // Stops one frame short of the second, then takes that frame alone, which pins the start to the
  // exact step. The two seconds of the load below are pinned the same way.
  RunFor(1 - Step);
  EXPECT_FALSE(network.IsInitialized());
  RunFor(Step);
  EXPECT_TRUE(network.IsInitialized());
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"init"});
  RunFor(2 - Step);
  EXPECT_FALSE(network.IsRewardedVideoAvailable());
  RunFor(Step);
  EXPECT_TRUE(network.IsRewardedVideoAvailable());
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"available"});
  EXPECT_EQ(lastInfo.AdUnit, "rewarded_video");
  EXPECT_EQ(lastInfo.AdNetwork, SimulatedAdNetwork::NetworkName);
  EXPECT_EQ(lastInfo.Revenue, 0.01);
  // Interstitials load only when asked.
  EXPECT_FALSE(network.IsInterstitialReady());
}

TEST_F(AdNetworkTest, RewardedVideoPaysWhenItsCountdownEndsThenReloads) {
  StartWithRewardedLoaded();
  network.ShowRewardedVideo("FreeGear");
  ASSERT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);
  EXPECT_TRUE(network.Card());
  // The video on show is used up at once, although the "unavailable" word comes only with the next
  // step.
  EXPECT_FALSE(network.IsRewardedVideoAvailable());
  EXPECT_TRUE(TakeNotes().empty()) << "nothing is raised inside the call";
  Engine::Step(Step);
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"opened", "unavailable"}));

  // The countdown is 5 seconds, or 320 frames. One frame was spent above and 318 pass here, so the
  // reward falls on the single step that follows.
  RunFor(5 - 2 * Step);
  EXPECT_TRUE(TakeNotes().empty());
  EXPECT_GT(network.SecondsLeft(), 0);
  RunFor(Step);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"rewarded:FreeGear"});
  RunFor(10);  // the card waits to be closed, and pays only once
  EXPECT_TRUE(TakeNotes().empty());
  EXPECT_EQ(network.ShowingAd(), AdUnit::RewardedVideo);

  network.CloseAd();
  Engine::Step(Step);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"closed"});
  EXPECT_FALSE(network.ShowingAd());
  EXPECT_FALSE(network.Card());
  // No new video was announced during the ten seconds the card stood open; the word comes only
  // after the close, within these two seconds.
  RunFor(2);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"available"});
}

TEST_F(AdNetworkTest, ClosingARewardedVideoEarlyPaysNothing) {
  StartWithRewardedLoaded();
  network.ShowRewardedVideo("Boost");
  // Four of the five seconds, so the countdown is still running at the close.
  RunFor(4);
  network.CloseAd();
  // Long enough for a reward to show up if the countdown went on after the close, and for the
  // reload to finish.
  RunFor(10);
  std::vector<std::string> seen = TakeNotes();
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "unavailable", "closed", "available"}));
}

TEST_F(AdNetworkTest, InterstitialLoadsWhenAskedAndShowsOnce) {
  StartWithRewardedLoaded();
  network.LoadInterstitial();
  RunFor(2);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"interstitial-ready"});
  network.ShowInterstitial("GameInterstitial");
  EXPECT_EQ(network.ShowingAd(), AdUnit::Interstitial);
  // Nothing else shows over it.
  EXPECT_FALSE(network.IsRewardedVideoAvailable());
  EXPECT_FALSE(network.IsInterstitialReady());
  // This request is dropped, not queued: the words below hold no "opened", even after the
  // interstitial has gone.
  network.ShowRewardedVideo("FreeGear");
  EXPECT_EQ(network.ShowingAd(), AdUnit::Interstitial);
  Engine::Step(Step);
  EXPECT_EQ(TakeNotes(), std::vector<std::string>{"interstitial-opened"});

  network.CloseAd();
  RunFor(5);
  EXPECT_TRUE(TakeNotes().empty()) << "an interstitial reports no close and does not reload by itself";
  EXPECT_FALSE(network.IsInterstitialReady());
  // The video loaded at the start was only hidden by the interstitial. It can be shown again
  // without a second "available".
  EXPECT_TRUE(network.IsRewardedVideoAvailable());
}

// Reachable has a say only when NetworkTracked is set. Fills is the expected outcome for both ad
// units.
struct FillCase {
  const char* Name;
  double FillRate;
  bool NetworkTracked;
  bool Reachable;
  bool Fills;
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.Name; }

class AdNetworkFillTest : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(AdNetworkFillTest, LoadsFindAnAdAsTheFillRateAndTheNetworkAllow) {
  const FillCase& c = GetParam();
  // The fill rate, the reachability source and the tracking switch are all set before Init, so the
  // very first load already meets them.
  Settings::SetDouble("ad_network_fill_rate", c.FillRate);
  // The case is captured by value, so the source owns its copy for as long as it stays installed,
  // which is until TearDown.
  NetworkReachability::SetSource([c] { return c.Reachable; });
  network.ShouldTrackNetworkState(c.NetworkTracked);
  network.Init("5e0c3b9a1", {AdUnit::Interstitial, AdUnit::RewardedVideo});
  RunFor(1);
  TakeNotes();
  network.LoadInterstitial();
  // Two seconds for the load, ten until the retry and two for the retry itself. Two failed loads
  // therefore fall in this span, yet "unavailable" is expected once.
  RunFor(2 + 10 + 2);  // the first load and one retry
  EXPECT_EQ(network.IsRewardedVideoAvailable(), c.Fills);
  EXPECT_EQ(network.IsInterstitialReady(), c.Fills);
  if (c.Fills) {
    EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"available", "interstitial-ready"}));
  } else {
    EXPECT_EQ(TakeNotes(), std::vector<std::string>{"unavailable"}) << "told once, not at every retry";
  }
}

// Rates of 1 and 0 take chance out of the result. "Full" has no network but does not track it, so
// it fills; "Offline" differs from it only in the tracking and does not.
INSTANTIATE_TEST_SUITE_P(Cases, AdNetworkFillTest,
                         ::testing::Values(FillCase{"Full", 1, false, false, true},
                                           FillCase{"Empty", 0, false, true, false},
                                           FillCase{"Offline", 1, true, false, false},
                                           FillCase{"OnlineTracked", 1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AdNetworkTest, CardCoversTheScreenAndItsCloseButtonCloses) {
  StartWithRewardedLoaded();
  network.ShowRewardedVideo("FreeGear");
  Engine::Step(Step);
  GameObject* card = network.Card().Get();
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->SurvivesSceneLoads());
  // The ray hits a child of the card, not the card itself, hence the comparison with the parent.
  GameObject* hit = Input::Raycast({540, 960});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->Parent(), card);

  GameObject* close = nullptr;
  for (Transform* child : card->GetTransform().Children()) {
    if (child->Owner().Name == "Close") close = &child->Owner();
  }
  ASSERT_TRUE(close);
  // The press goes to the button's place on the screen and through the input queue, so layout and
  // hit testing are covered along with the close.
  Vector2 centre = close->GetComponent<RectTransform>()->ScreenBounds().Center();
  Input::PushPointerDown(0, centre);
  Input::PushPointerUp(0, centre);
  // Two frames leave room for the press to be handled and for the close to be told after it.
  Engine::Step(Step);
  Engine::Step(Step);
  EXPECT_FALSE(network.ShowingAd());
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"opened", "unavailable", "closed"}));
}

TEST_F(AdNetworkTest, PauseStopsTheCountdown) {
  StartWithRewardedLoaded();
  network.ShowRewardedVideo("FreeGear");
  RunFor(2);
  network.OnApplicationPause(true);
  RunFor(10);
  // Two of the five seconds had passed before the pause, and the ten engine seconds since then
  // took nothing off the other three.
  EXPECT_DOUBLE_EQ(network.SecondsLeft(), 3);
  network.OnApplicationPause(false);
  RunFor(3);
  EXPECT_EQ(network.SecondsLeft(), 0);
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"opened", "unavailable", "rewarded:FreeGear"}));
}

TEST_F(AdNetworkTest, AnEngineShutdownStartsTheServiceOver) {
  StartWithRewardedLoaded();
  network.ShowRewardedVideo("FreeGear");
  // No step ran since the show, so "opened" and "unavailable" were still pending. They are dropped
  // with the shutdown, and the list below starts with "init".
  Engine::Shutdown();
  EXPECT_FALSE(network.IsInitialized());
  EXPECT_FALSE(network.ShowingAd());
  // The same object and the same subscriptions serve the second start, which again takes one
  // second and then two for the load.
  network.Init("5e0c3b9a1", {AdUnit::RewardedVideo});
  RunFor(3);
  EXPECT_EQ(TakeNotes(), (std::vector<std::string>{"init", "available"}));
}

}  // namespace
}  // namespace torvane
