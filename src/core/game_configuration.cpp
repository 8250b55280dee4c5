/*
 * Serves the game's configuration values, taking the remote one when it has been activated and
 * accepted and the compiled-in default otherwise. Initialize starts a chain of callbacks: the
 * defaults go to the source, then a fetch, then activation, after which TakeSnapshot filters the
 * values and the ready handlers run. The generated properties and the RemoteConfig getters both
 * end in Read, which looks at that snapshot. The version comparisons build on the same reads, and
 * a set of holder bits decides whether the game is paused.
 */
#include "core/game_configuration.h"

#include <array>
#include <atomic>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>

#include "core/configuration_ranges.h"
#include "engine/log.h"
#include "platform/network_reachability.h"

namespace torvane {
namespace {

// The version of this build. The bundled configuration publishes the same one, so a
// fresh install is neither in development nor asked to update.
constexpr const char* kBuildVersion = "1.11.2";

// Doubles as the "not found" result of FindConfigurationKey.
constexpr size_t kKeyCount = kConfigurationKeys.size();

// Everything that Reset puts back, apart from the source and the pause. Slot i of Snapshot belongs
// to row i of kConfigurationKeys, and an empty slot means the default is read.
struct ConfigurationState {
  std::atomic<bool> DefaultsSet{false};
  std::atomic<bool> FetchStarted{false};
  std::atomic<bool> Initialized{false};
  // The activated values that passed their key's type; main thread only.
  std::array<std::optional<RemoteConfigValue>, kKeyCount> Snapshot;
  std::string ApplicationVersion = kBuildVersion;
  // Guards subscribing against a raise: any thread may subscribe.
  std::recursive_mutex ReadyMutex;
  Event<> Ready{EventThreads::Any};
};

// Created at first use, so code running during static start-up can call it too.
ConfigurationState& State() {
  static ConfigurationState state;
  return state;
}

// Returns the owning pointer by reference so that Reset can replace the source.
std::unique_ptr<RemoteConfigSource>& SourceSlot() {
  static std::unique_ptr<RemoteConfigSource> source = std::make_unique<RemoteConfigSource>();
  return source;
}

// Reads a value as T, or gives nothing when it cannot be read so. FitsType and Read both go
// through here, so a value is judged by the same rules it is later read with.
template <typename T>
std::optional<T> Convert(const RemoteConfigValue& value) {
  if constexpr (std::is_same_v<T, std::string>) {
    return value.AsString();
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.AsBool();
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return value.AsLong();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    auto wide = value.AsLong();
    if (!wide) return std::nullopt;
    // Going through uint32_t makes the wrap well defined: 4294967304 becomes 8.
    return static_cast<int32_t>(static_cast<uint32_t>(*wide));  // the low 32 bits
  } else if constexpr (std::is_same_v<T, double>) {
    return value.AsDouble();
  } else {
    static_assert(std::is_same_v<T, float>);
    auto wide = value.AsDouble();
    // Casting a double beyond the float range would be undefined, so such values are refused
    // first. A NaN passes this comparison, but no range contains it.
    if (!wide || std::fabs(*wide) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*wide);
  }
}

bool FitsType(const RemoteConfigValue& value, ConfigurationType type) {
  switch (type) {
    case ConfigurationType::Int: return Convert<int32_t>(value).has_value();
    case ConfigurationType::Long: return Convert<int64_t>(value).has_value();
    case ConfigurationType::Float: return Convert<float>(value).has_value();
    case ConfigurationType::Double: return Convert<double>(value).has_value();
    case ConfigurationType::Bool: return Convert<bool>(value).has_value();
    case ConfigurationType::String: return Convert<std::string>(value).has_value();
  }
  return false;
}

// The value as its key's read will give it (an int's low 32 bits, a float narrowed), as a
// double for the range check.
double AsNarrowedNumber(const RemoteConfigValue& value, ConfigurationType type) {
  // The optionals are dereferenced unchecked, so FitsType must have accepted the value for this
  // type first. Checking the narrowed number matters: 4294967295 for an int key reads as -1, which
  // an "at least 0" range then refuses.
  switch (type) {
    case ConfigurationType::Int: return *Convert<int32_t>(value);
    case ConfigurationType::Long: return static_cast<double>(*Convert<int64_t>(value));
    case ConfigurationType::Float: return *Convert<float>(value);
    case ConfigurationType::Double: return *Convert<double>(value);
    case ConfigurationType::Bool:
    case ConfigurationType::String: break;
  }
  return 0;
}

// Chooses by the pair of requested and registered types at compile time. Numbers convert among
// themselves, so a float default of 0.25 read as an int gives 0. Flags and texts convert only to
// their own kind; other pairs throw, because the caller asked for the wrong type.
template <typename T, typename R>
T ConvertDefault(const R& registered, const ConfigurationKey& key) {
  constexpr bool numberRead = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
  constexpr bool numberDefault = std::is_arithmetic_v<R> && !std::is_same_v<R, bool>;
  // bool counts as arithmetic in C++, so both tests leave it out; otherwise a flag could be read
  // as a number.
  if constexpr (std::is_same_v<T, std::string> && std::is_same_v<R, std::string_view>) {
    return std::string(registered);
  } else if constexpr (std::is_same_v<T, bool> && std::is_same_v<R, bool>) {
    return registered;
  } else if constexpr (numberRead && numberDefault) {
    return static_cast<T>(registered);
  } else {
    throw std::logic_error("configuration key \"" + std::string(key.Key) + "\" is not " +
                           ConfigurationTypeName(key.Type()));
  }
}

template <typename T>
T DefaultAs(const ConfigurationKey& key) {
  return std::visit([&](const auto& registered) -> T { return ConvertDefault<T>(registered, key); },
      key.Default);
}

// The index must be below kKeyCount. The stored value is converted again here because T is the
// caller's choice and may differ from the key's own type; if that fails, the default is used.
template <typename T>
T Read(size_t index) {
  ConfigurationState& s = State();
  if (s.Initialized) {
    if (const auto& value = s.Snapshot[index]) {
      if (auto converted = Convert<T>(*value)) return *converted;
    }
  }
  return DefaultAs<T>(kConfigurationKeys[index]);
}

// Guards the getters that take a name at run time; an unknown key throws instead of indexing past
// the table.
size_t IndexOf(std::string_view key) {
  size_t index = FindConfigurationKey(key);
  if (index == kKeyCount) throw std::out_of_range("unknown configuration key \"" + std::string(key) + "\"");
  return index;
}

RemoteConfigValue DefaultAsValue(const ConfigurationDefault& value) {
  return std::visit(
      [](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        // The bool test has to come before the integral one, since bool is an integral type and a
        // flag would otherwise be handed over as an integer.
        if constexpr (std::is_same_v<V, std::string_view>) return RemoteConfigValue::Text(std::string(v));
        else if constexpr (std::is_same_v<V, bool>) return RemoteConfigValue::Boolean(v);
        else if constexpr (std::is_integral_v<V>) return RemoteConfigValue::Integer(v);
        else return RemoteConfigValue::Number(v);
      },
      value);
}

RemoteConfigSource::Values DefaultValues() {
  RemoteConfigSource::Values values;
  for (const auto& key : kConfigurationKeys) values.emplace(std::string(key.Key), DefaultAsValue(key.Default));
  return values;
}

std::string FormatUtc(WallClock::TimePoint time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  // gmtime_r fills the caller's own struct, where gmtime would use a buffer shared between
  // threads.
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// Keeps the delivered values that read as their key's type; the rest fall back to the
// default, with a warning, so a bad value on the server cannot reach the game.
void TakeSnapshot() {
  ConfigurationState& s = State();
  RemoteConfigSource::Values all = GameConfiguration::Source().GetAll();
  for (size_t i = 0; i < kKeyCount; ++i) {
    const ConfigurationKey& key = kConfigurationKeys[i];
    // Emptied before the checks, so a key that is missing or refused reads as its default and
    // keeps nothing from an earlier snapshot.
    s.Snapshot[i].reset();
    auto found = all.find(key.Key);
    if (found == all.end()) continue;
    // The type is tested before the range because AsNarrowedNumber needs a value that converts. A
    // boost_refresh_probability of 1.5 passes this test as a float and is then refused for not
    // being from 0 to 1.
    if (!FitsType(found->second, key.Type())) {
      Log::Warning("Remote configuration value " + found->second.Describe() + " of \"" + std::string(key.Key) +
                   "\" does not read as " + ConfigurationTypeName(key.Type()) + "; using the default");
    } else if (const ConfigurationRange* range = FindConfigurationRange(key.Key);
               range && !range->Contains(AsNarrowedNumber(found->second, key.Type()))) {
      Log::Warning("Remote configuration value " + found->second.Describe() + " of \"" + std::string(key.Key) +
                   "\" is not " + range->Describe() + "; using the default");
    } else {
      s.Snapshot[i] = found->second;
    }
  }
}

void OnActivated() {
  ConfigurationState& s = State();
  s.Initialized = true;
  TakeSnapshot();
  {
    // The snapshot is filled by now, so handlers read the new values. They run with the lock held,
    // and since the mutex is recursive, a handler may itself subscribe on this thread without
    // deadlocking.
    std::lock_guard lock(s.ReadyMutex);
    s.Ready.RaiseCatching("OnConfigurationReady handler failed");
  }
  Log::Info("Remote data loaded and ready for use. Last fetch time " +
            FormatUtc(GameConfiguration::Source().LastFetchTime()) + ".");
}

// After a failed fetch the chain ends here: the ready handlers are not raised, reads keep giving
// defaults, and Initialize does not start another fetch until Reset.
void OnFetched() {
  RemoteConfigFetchStatus status = GameConfiguration::Source().LastFetchStatus();
  if (status != RemoteConfigFetchStatus::Success) {
    Log::Error(std::string("RemoteConfigFetchComplete was unsuccessful\nLastFetchStatus: ") +
               RemoteConfigFetchStatusName(status));
    return;
  }
  // The flag passed to the callback is ignored, so the snapshot is taken whichever way it is set.
  GameConfiguration::Source().Activate([](bool) { OnActivated(); });
}

void OnDefaultsGiven() {
  Log::Info("Default values set.");
  GameConfiguration::Source().Fetch(&OnFetched);
}

// This build's and the published version numbers; nothing, with a warning that names
// the text, when either does not parse.
std::optional<std::pair<int64_t, int64_t>> BuildAndPublishedVersions() {
  const std::string& build = GameConfiguration::ApplicationVersion();
  // Before activation this is the compiled-in default, which equals kBuildVersion, so an unchanged
  // build compares as neither older nor newer.
  std::string published = GameConfiguration::LatestVersion();
  auto buildNumber = GameConfiguration::GameVersionToLong(build);
  auto publishedNumber = GameConfiguration::GameVersionToLong(published);
  if (buildNumber && publishedNumber) return std::make_pair(*buildNumber, *publishedNumber);
  // When both texts are unreadable, the build's is the one named.
  const std::string& bad = buildNumber ? published : build;
  Log::Warning("Version " + RemoteConfigValue::Text(bad).Describe() +
               " is not major.minor.patch; taking this build as the published one");
  return std::nullopt;
}

}  // namespace

bool GameConfiguration::RemoteConfig::IsInitialized() { return State().Initialized; }
std::string GameConfiguration::RemoteConfig::GetValueString(std::string_view key) {
  return Read<std::string>(IndexOf(key));
}
bool GameConfiguration::RemoteConfig::GetValueBool(std::string_view key) { return Read<bool>(IndexOf(key)); }
int32_t GameConfiguration::RemoteConfig::GetValueInt(std::string_view key) { return Read<int32_t>(IndexOf(key)); }
int64_t GameConfiguration::RemoteConfig::GetValueLong(std::string_view key) { return Read<int64_t>(IndexOf(key)); }
float GameConfiguration::RemoteConfig::GetValueFloat(std::string_view key) { return Read<float>(IndexOf(key)); }
double GameConfiguration::RemoteConfig::GetValueDouble(std::string_view key) { return Read<double>(IndexOf(key)); }

// The key is looked up while compiling, so a property call goes straight to its slot without
// scanning names, and it cannot throw for an unknown key.
#define TORVANE_CONFIGURATION_PROPERTY(field, key, type, defaultValue, property)              \
  TORVANE_CONFIGURATION_VALUE_TYPE_##type GameConfiguration::property() {                     \
    constexpr size_t index = FindConfigurationKey(key);                                       \
    static_assert(index < kKeyCount);                                                         \
    return Read<TORVANE_CONFIGURATION_VALUE_TYPE_##type>(index);                              \
  }
// Rows without a property expand to nothing here, though their keys can still be read by name.
#define TORVANE_CONFIGURATION_NO_PROPERTY(...)
TORVANE_CONFIGURATION_KEYS(TORVANE_CONFIGURATION_PROPERTY, TORVANE_CONFIGURATION_NO_PROPERTY)
#undef TORVANE_CONFIGURATION_PROPERTY
#undef TORVANE_CONFIGURATION_NO_PROPERTY

void GameConfiguration::SetupDefaults() { State().DefaultsSet = true; }

bool GameConfiguration::DefaultsSet() { return State().DefaultsSet; }

void GameConfiguration::Initialize() {
  ConfigurationState& s = State();
  // exchange sets the flag and returns its old value in one step, so of two simultaneous callers
  // only one goes on.
  if (s.FetchStarted.exchange(true)) return;  // one fetch per run
  if (!s.DefaultsSet) SetupDefaults();
  Source().SetDefaults(DefaultValues(), &OnDefaultsGiven);
}

bool GameConfiguration::IsConfigurationReady() { return State().Initialized; }

Subscription GameConfiguration::OnConfigurationReady(std::function<void()> handler) {
  ConfigurationState& s = State();
  // The same lock is held for a whole raise, so a subscription from another thread waits until the
  // raise has finished.
  std::lock_guard lock(s.ReadyMutex);
  return s.Ready.Subscribe(std::move(handler));
}

// Packs three dotted numbers into one that compares in version order: "1.11.2" gives 10000 + 1100
// + 2 = 11102. Minor and patch have two decimal digits of room each, so the order holds while both
// stay below 100.
std::optional<int64_t> GameConfiguration::GameVersionToLong(std::string_view versionText) {
  std::array<int, 3> parts{};
  size_t start = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    size_t end = versionText.find('.', start);
    if (end == std::string_view::npos) {
      // Only the last part may end without a dot, so "1.11" gives nothing.
      if (i + 1 < parts.size()) return std::nullopt;
      end = versionText.size();
    }
    std::string_view digits = versionText.substr(start, end - start);
    // from_chars alone would accept a minus sign and stop quietly at the first other character, so
    // "-1" and "2b" are refused here.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parts[i]);
    if (error != std::errc()) return std::nullopt;  // too large for an int
    start = end + 1;
  }
  // The widening comes before the multiplication, as a large major number times 10000 would
  // overflow an int.
  return int64_t{parts[0]} * 10000 + int64_t{parts[1]} * 100 + parts[2];
}

// False when either version is unreadable, as in IsNewerVersionPublished, so neither state is ever
// assumed from bad text.
bool GameConfiguration::IsApplicationInDevelopment() {
  auto versions = BuildAndPublishedVersions();
  return versions && versions->first > versions->second;
}

bool GameConfiguration::IsNewerVersionPublished() {
  auto versions = BuildAndPublishedVersions();
  return versions && versions->first < versions->second;
}

// A reference to the shared string, so a later SetApplicationVersion or Reset changes what it
// shows.
const std::string& GameConfiguration::ApplicationVersion() { return State().ApplicationVersion; }

void GameConfiguration::SetApplicationVersion(std::string version) { State().ApplicationVersion = std::move(version); }

bool GameConfiguration::IsConnectedToInternet() {
  bool reachable = NetworkReachability::IsReachable();
  if (!reachable) Log::Warning("No internet connection");
  return reachable;
}

// The reference is valid until Reset, which destroys the source it points to.
RemoteConfigSource& GameConfiguration::Source() { return *SourceSlot(); }

namespace {
// One bit per holder.
uint8_t pauseHolders = 0;

// Holder n gets bit n, so a uint8_t has room for holder values 0 to 7.
uint8_t PauseBit(GameConfiguration::PauseHolder holder) { return static_cast<uint8_t>(1u << static_cast<int>(holder)); }
}  // namespace

void GameConfiguration::Reset() {
  SourceSlot() = std::make_unique<RemoteConfigSource>();  // the old one waits for its worker
  ConfigurationState& s = State();
  s.DefaultsSet = false;
  s.FetchStarted = false;
  s.Initialized = false;
  for (auto& value : s.Snapshot) value.reset();
  s.ApplicationVersion = kBuildVersion;
  {
    std::lock_guard lock(s.ReadyMutex);
    s.Ready.Clear();
  }
  // Cleared together with the holder bits, because HoldPause derives this flag from them.
  GamePaused = false;
  pauseHolders = 0;
}

void GameConfiguration::Awake() { ClaimInstance(); }

void GameConfiguration::OnDestroy() { ReleaseInstance(); }

// Shares the Background holder with OnApplicationPause. Bits are not counted, so losing focus and
// then being paused sets the same bit twice, and a single release clears it.
void GameConfiguration::OnApplicationFocus(bool focused) { HoldPause(PauseHolder::Background, !focused); }

// Pausing counts as losing focus.
void GameConfiguration::OnApplicationPause(bool paused) { HoldPause(PauseHolder::Background, paused); }

// The game stays paused until the last holder lets go. With bits 1 and 2 both set the mask is 3;
// releasing 1 leaves 2 and the pause, and releasing 2 leaves 0 and ends it.
void GameConfiguration::HoldPause(PauseHolder holder, bool held) {
  const uint8_t bit = PauseBit(holder);
  if (held) {
    pauseHolders |= bit;
    // A release from a holder that holds nothing falls through both branches and leaves GamePaused
    // as it was.
    GamePaused = true;
  } else if (pauseHolders & bit) {
    pauseHolders &= static_cast<uint8_t>(~bit);
    GamePaused = pauseHolders != 0;
  }
}

}  // namespace torvane
