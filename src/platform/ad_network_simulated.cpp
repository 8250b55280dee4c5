/*
 * Simulates an ad service with a state machine advanced once per frame. Public calls change the
 * state and queue notifications; Tick moves the clock, completes the start and any due loads, runs
 * the countdown of the ad on screen, and then raises what is queued. A shown ad uses up its loaded
 * slot and blocks further shows until CloseAd clears it. The hooks that drive all this are
 * registered by the first call that needs them, so Tick does not run before then.
 */
#include "platform/ad_network_simulated.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "platform/ad_network_card.h"
#include "platform/network_reachability.h"
#include "platform/settings.h"

namespace torvane {

enum class LoadState { Empty, Loading, Ready };

// Load goes from Empty to Loading to Ready, and a show sets it back to Empty. A load that finds
// nothing restarts for the rewarded unit and returns to Empty for the interstitial.
struct UnitSlot {
  bool Configured = false;
  LoadState Load = LoadState::Empty;
  double Due = 0;  // on the network's clock, while loading
};

struct OnScreenAd {
  AdUnit Unit = AdUnit::Interstitial;
  std::string Placement;
  double SecondsLeft = 0;
  bool Rewarded = false;
  // No countdown second equals -1, so the first tick writes the card's text even when the ad lasts
  // 0 seconds.
  int ShownSecond = -1;  // what the card's countdown says
  AdCardView Card;
};

// Held by a shared pointer so that the engine hooks and the card's button can keep weak ones and
// do nothing once the network is gone. Owner and Random sit outside Run and therefore survive an
// engine shutdown.
struct SimulatedAdNetwork::State {
  SimulatedAdNetwork* Owner = nullptr;
  std::mt19937 Random{std::random_device{}()};

  // One run of the service; an engine shutdown starts it over.
  struct Run {
    bool Hooked = false;
    bool InitStarted = false;
    bool Initialized = false;
    double InitDue = 0;
    bool Paused = false;
    bool TrackNetwork = false;
    double Clock = 0;
    UnitSlot Rewarded;
    UnitSlot Interstitial;
    // Empty until the first report, so a first load that fails is announced too, as a change from
    // unknown to unavailable.
    std::optional<bool> ReportedRewardedAvailability;
    std::optional<OnScreenAd> Showing;
    std::vector<std::function<void()>> Pending;  // raised at the next tick
  } R;
};

namespace {

using State = SimulatedAdNetwork::State;

double Seconds(const char* key, double fallback) { return std::max(0.0, Settings::GetDouble(key, fallback)); }

AdInfo InfoFor(AdUnit unit) {
  AdInfo info;
  info.AdUnit = unit == AdUnit::RewardedVideo ? "rewarded_video" : "interstitial";
  info.AdNetwork = SimulatedAdNetwork::NetworkName;
  info.InstanceName = "card";
  info.Revenue = Settings::GetDouble("ad_network_revenue", 0.01);
  return info;
}

// Reachability counts only while tracking is on. A rate of 0.25 lets about a quarter of the loads
// succeed; rates at or beyond 0 and 1 are settled without a random draw.
bool FindsAd(State& s) {
  if (s.R.TrackNetwork && !NetworkReachability::IsReachable()) return false;
  double rate = std::clamp(Settings::GetDouble("ad_network_fill_rate", 1.0), 0.0, 1.0);
  if (rate >= 1) return true;
  if (rate <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(s.Random) < rate;
}

// Queues instead of raising at once, which keeps handlers from running inside the call that caused
// the notification.
void Notify(State& s, std::function<void()> raise) { s.R.Pending.push_back(std::move(raise)); }

void StartLoad(State& s, UnitSlot& slot, double afterSeconds) {
  slot.Load = LoadState::Loading;
  slot.Due = s.R.Clock + afterSeconds;
}

void ReportRewardedAvailability(State& s, bool available) {
  // An empty optional equals neither true nor false, so this drops repeats but lets the first
  // report through.
  if (s.R.ReportedRewardedAvailability == available) return;
  s.R.ReportedRewardedAvailability = available;
  SimulatedAdNetwork* owner = s.Owner;
  if (available) {
    Notify(s, [owner] { owner->OnRewardedVideoAvailable.Raise(InfoFor(AdUnit::RewardedVideo)); });
  } else {
    Notify(s, [owner] { owner->OnRewardedVideoUnavailable.Raise(); });
  }
}

void FinishLoads(State& s) {
  SimulatedAdNetwork* owner = s.Owner;
  UnitSlot& rewarded = s.R.Rewarded;
  if (rewarded.Load == LoadState::Loading && s.R.Clock >= rewarded.Due) {
    if (FindsAd(s)) {
      rewarded.Load = LoadState::Ready;
      ReportRewardedAvailability(s, true);
    } else {
      ReportRewardedAvailability(s, false);
      // With the default wait, a load that fails at clock 12 is tried again at 22. The repeated
      // failure is not announced again.
      StartLoad(s, rewarded, Seconds("ad_network_retry_seconds", 10));
    }
  }
  UnitSlot& interstitial = s.R.Interstitial;
  if (interstitial.Load == LoadState::Loading && s.R.Clock >= interstitial.Due) {
    if (FindsAd(s)) {
      interstitial.Load = LoadState::Ready;
      Notify(s, [owner] { owner->OnInterstitialReady.Raise(InfoFor(AdUnit::Interstitial)); });
    } else {
      interstitial.Load = LoadState::Empty;  // the game asks again at its next chance
    }
  }
}

void Tick(State& s) {
  // While paused, loads and countdown stand still, but notifications already queued are still
  // raised below.
  double delta = s.R.Paused ? 0 : Time::UnscaledDeltaTime();
  s.R.Clock += delta;
  SimulatedAdNetwork* owner = s.Owner;

  if (s.R.InitStarted && !s.R.Initialized && s.R.Clock >= s.R.InitDue) {
    s.R.Initialized = true;
    Notify(s, [owner] { owner->OnSdkInitializationCompleted.Raise(); });
    // With the default times and Init at clock 0, the start completes at about 1 and the first
    // rewarded video is ready at about 3.
    if (s.R.Rewarded.Configured) StartLoad(s, s.R.Rewarded, Seconds("ad_network_load_seconds", 2));
  }
  if (s.R.Initialized) FinishLoads(s);

  if (s.R.Showing) {
    OnScreenAd& ad = *s.R.Showing;
    ad.SecondsLeft = std::max(0.0, ad.SecondsLeft - delta);
    // The exact comparison with 0 works because the line above clamps to 0. The Rewarded flag
    // keeps later ticks from paying again while the card stays open.
    if (ad.SecondsLeft == 0 && ad.Unit == AdUnit::RewardedVideo && !ad.Rewarded) {
      ad.Rewarded = true;
      // Copied because a handler raised earlier may close the ad, which would leave a reference to
      // its placement dangling.
      std::string placement = ad.Placement;
      Notify(s, [owner, placement] { owner->OnRewardedVideoRewarded.Raise(placement, InfoFor(AdUnit::RewardedVideo)); });
    }
    int shown = static_cast<int>(std::ceil(ad.SecondsLeft));
    if (shown != ad.ShownSecond) {
      ad.ShownSecond = shown;
      ShowAdCardCountdown(ad.Card, ad.Unit, ad.SecondsLeft);
    }
  }

  // Handlers may call back into the network; what they cause waits for the next tick.
  std::vector<std::function<void()>> due;
  // Looping over Pending itself would break as soon as a handler's new notification made the
  // vector reallocate.
  due.swap(s.R.Pending);
  for (auto& raise : due) raise();
}

void EnsureHooked(const std::shared_ptr<State>& s) {
  if (s->R.Hooked) return;
  s->R.Hooked = true;
  std::weak_ptr<State> weak = s;
  Engine::AddFrameHook(FramePhase::BeforeUpdate, [weak] {
    if (auto locked = weak.lock()) Tick(*locked);
  });
  // The engine's objects (the card among them) are gone: this run of the service ends.
  Engine::AddShutdownHook([weak] {
    // Replacing the whole Run also drops queued notifications and clears Hooked, so the next call
    // registers the hooks again.
    if (auto locked = weak.lock()) locked->R = State::Run{};
  });
}

void PutOnScreen(const std::shared_ptr<State>& s, AdUnit unit, const std::string& placementName, double seconds) {
  std::weak_ptr<State> weak = s;
  OnScreenAd ad;
  ad.Unit = unit;
  ad.Placement = placementName;
  ad.SecondsLeft = seconds;
  ad.Card = BuildAdCard(unit, placementName, [weak] {
    if (auto locked = weak.lock()) locked->Owner->CloseAd();
  });
  // From here on both readiness queries answer false, before the opened notification has been
  // raised.
  s->R.Showing = std::move(ad);
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork() : state(std::make_shared<State>()) { state->Owner = this; }

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The card is kept across board loads, so it has to be destroyed explicitly here; the reference
  // may already be empty.
  if (state->R.Showing) {
    if (GameObject* card = state->R.Showing->Card.Root.Get()) GameObject::Destroy(card);
  }
}

void SimulatedAdNetwork::Init(const std::string& /*appKey*/, const std::vector<AdUnit>& units) {
  EnsureHooked(state);
  State::Run& r = state->R;
  if (r.InitStarted) {
    Log::Warning("Ad network: already initialised");
    return;
  }
  r.InitStarted = true;
  // Counted from the current clock, which may already be running if another call registered the
  // hooks before Init.
  r.InitDue = r.Clock + Seconds("ad_network_init_seconds", 1);
  for (AdUnit unit : units) (unit == AdUnit::RewardedVideo ? r.Rewarded : r.Interstitial).Configured = true;
}

void SimulatedAdNetwork::ShouldTrackNetworkState(bool track) {
  EnsureHooked(state);
  state->R.TrackNetwork = track;
}

void SimulatedAdNetwork::OnApplicationPause(bool paused) {
  EnsureHooked(state);
  state->R.Paused = paused;
}

void SimulatedAdNetwork::LoadInterstitial() {
  EnsureHooked(state);
  State::Run& r = state->R;
  // A request made before the start completes is dropped, not remembered, so the caller must ask
  // again. One made while an interstitial is loading or ready changes nothing.
  if (!r.Initialized || !r.Interstitial.Configured || r.Interstitial.Load != LoadState::Empty) return;
  StartLoad(*state, r.Interstitial, Seconds("ad_network_load_seconds", 2));
}

bool SimulatedAdNetwork::IsInterstitialReady() const {
  const State::Run& r = state->R;
  return r.Initialized && r.Interstitial.Load == LoadState::Ready && !r.Showing;
}

void SimulatedAdNetwork::ShowInterstitial(const std::string& placementName) {
  EnsureHooked(state);
  if (!IsInterstitialReady()) {
    Log::Warning("Ad network: no interstitial ready to show");
    return;
  }
  state->R.Interstitial.Load = LoadState::Empty;
  PutOnScreen(state, AdUnit::Interstitial, placementName, Seconds("ad_network_interstitial_seconds", 3));
  Notify(*state, [this] { OnInterstitialOpened.Raise(InfoFor(AdUnit::Interstitial)); });
}

bool SimulatedAdNetwork::IsRewardedVideoAvailable() const {
  const State::Run& r = state->R;
  return r.Initialized && r.Rewarded.Load == LoadState::Ready && !r.Showing;
}

void SimulatedAdNetwork::ShowRewardedVideo(const std::string& placementName) {
  EnsureHooked(state);
  if (!IsRewardedVideoAvailable()) {
    Log::Warning("Ad network: no rewarded video ready to show");
    return;
  }
  state->R.Rewarded.Load = LoadState::Empty;
  PutOnScreen(state, AdUnit::RewardedVideo, placementName, Seconds("ad_network_rewarded_seconds", 5));
  Notify(*state, [this] { OnRewardedVideoOpened.Raise(InfoFor(AdUnit::RewardedVideo)); });
  // Queued after the opened notification, so listeners hear of the opening first. Recording false
  // here also lets the next successful load announce availability again.
  ReportRewardedAvailability(*state, false);
}

// The local service has no quality checks of its own; the call is accepted as the real one.
void SimulatedAdNetwork::InitAdQuality(const std::string& /*appKey*/) { EnsureHooked(state); }

void SimulatedAdNetwork::CloseAd() {
  State::Run& r = state->R;
  if (!r.Showing) return;
  // Taken out of Showing before the card is destroyed, so a repeated call returns at the check
  // above.
  OnScreenAd ad = std::move(*r.Showing);
  r.Showing.reset();
  if (GameObject* card = ad.Card.Root.Get()) GameObject::Destroy(card);
  if (ad.Unit == AdUnit::RewardedVideo) {
    // A reward is queued by the tick that ends the countdown, so it precedes this close. Closing
    // an interstitial raises nothing.
    Notify(*state, [this] { OnRewardedVideoClosed.Raise(InfoFor(AdUnit::RewardedVideo)); });
    // Reloading begins at the close, not at the show: with the default time, a video closed at
    // clock 20 is followed by the next one at about 22, if an ad is found.
    StartLoad(*state, r.Rewarded, Seconds("ad_network_load_seconds", 2));
  }
}

bool SimulatedAdNetwork::IsInitialized() const { return state->R.Initialized; }

std::optional<AdUnit> SimulatedAdNetwork::ShowingAd() const {
  if (!state->R.Showing) return std::nullopt;
  return state->R.Showing->Unit;
}

double SimulatedAdNetwork::SecondsLeft() const { return state->R.Showing ? state->R.Showing->SecondsLeft : 0; }

Ref<GameObject> SimulatedAdNetwork::Card() const {
  return state->R.Showing ? state->R.Showing->Card.Root : Ref<GameObject>();
}

}  // namespace torvane
