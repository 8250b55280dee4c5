#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/configuration_keys.h"
#include "engine/event.h"
#include "engine/singleton.h"
#include "platform/remote_config_source.h"

namespace torvane {

// Every tuning value of the game, each with a compiled-in default that the one remote
// fetch of a run may override, and the game-wide pause flag. Everything is static; the
// scene component exists for the focus and pause callbacks.
//
// Start-up: SetupDefaults at the analytics component's creation, then Initialize once
// the analytics platform is available (it may be called off the main thread). The rest
// of the chain runs on the main thread: defaults handed to the source, one fetch, one
// activation, then OnConfigurationReady. Until then, and for every key the fetch did not
// deliver as a valid value of the key's type, each read gives the default.
class GameConfiguration : public Singleton<GameConfiguration> {
 public:
  // The compiled-in defaults, one field per key.
#define TORVANE_CONFIGURATION_FIELD(field, key, type, defaultValue, ...) \
  static constexpr TORVANE_CONFIGURATION_DEFAULT_TYPE_##type field = defaultValue;
  struct GameSettings {
    TORVANE_GAME_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
  struct UpgradeSettings {
    TORVANE_UPGRADE_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
  struct EconomySettings {
    TORVANE_ECONOMY_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
  struct BoostSettings {
    TORVANE_BOOST_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
  struct AdSettings {
    TORVANE_AD_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
  struct HustleSettings {
    TORVANE_HUSTLE_SETTINGS(TORVANE_CONFIGURATION_FIELD, TORVANE_CONFIGURATION_FIELD)
  };
#undef TORVANE_CONFIGURATION_FIELD

  // Typed reads by key (main thread). A key that is not registered is a programming
  // error and throws std::out_of_range. Int reads take the low 32 bits of the 64-bit
  // value; float reads narrow the double.
  class RemoteConfig {
   public:
    static bool IsInitialized();
    static std::string GetValueString(std::string_view key);
    static bool GetValueBool(std::string_view key);
    static int32_t GetValueInt(std::string_view key);
    static int64_t GetValueLong(std::string_view key);
    static float GetValueFloat(std::string_view key);
    static double GetValueDouble(std::string_view key);
  };

  // The highest gear power the automatic merge may aim for.
  static constexpr int MaxAvailableGearPowerInGame = 30;

  // Raised while the application is paused or out of focus, and by whatever halts play
  // (a rewarded video, the boost menu). Main thread only. Read it freely; set it through
  // HoldPause, so that one holder letting go leaves the others' pause standing.
  static inline bool GamePaused = false;

  // What may hold the game paused.
  enum class PauseHolder : uint8_t { Background, RewardedVideo, BoostMenu };
  // The flag is up while any holder holds it. Letting go of a hold never taken changes
  // nothing. Main thread only.
  static void HoldPause(PauseHolder holder, bool held);

  // Registers every key with its default. Reads give the defaults with or without it;
  // it marks the set as ready to be handed to the service.
  static void SetupDefaults();
  static bool DefaultsSet();
  // Starts the one fetch of the run; later calls do nothing. Any thread.
  static void Initialize();
  static bool IsConfigurationReady();
  // The handler runs once, on the main thread, when the remote values are active; one
  // that throws is logged and the others still run. Any thread may subscribe and drop its
  // Subscription; one made while the event is being raised waits for the raise to end.
  [[nodiscard]] static Subscription OnConfigurationReady(std::function<void()> handler);

  // One property per key, reading it with the typed read of its type.
#define TORVANE_CONFIGURATION_PROPERTY(field, key, type, defaultValue, property) \
  static TORVANE_CONFIGURATION_VALUE_TYPE_##type property();
#define TORVANE_CONFIGURATION_NO_PROPERTY(...)
  TORVANE_CONFIGURATION_KEYS(TORVANE_CONFIGURATION_PROPERTY, TORVANE_CONFIGURATION_NO_PROPERTY)
#undef TORVANE_CONFIGURATION_PROPERTY
#undef TORVANE_CONFIGURATION_NO_PROPERTY

  // "a.b.c" (three dot-separated decimal numbers; further parts are ignored) as
  // a * 10000 + b * 100 + c; nothing for any other text.
  static std::optional<int64_t> GameVersionToLong(std::string_view versionText);
  // This build is newer than the published LatestVersion. A version text that does not
  // parse is logged and counts as not newer.
  static bool IsApplicationInDevelopment();
  // The published LatestVersion is newer than this build; false, logged, when either
  // version text does not parse.
  static bool IsNewerVersionPublished();
  // Valid until the next SetApplicationVersion or Reset.
  static const std::string& ApplicationVersion();
  static void SetApplicationVersion(std::string version);

  // Whether the device has a network; logs "No internet connection" when it has none.
  static bool IsConnectedToInternet();

  // The service behind the configuration; valid until Reset.
  static RemoteConfigSource& Source();
  // Forgets everything of this run (tests start each case from here): waits for a fetch
  // in flight and drops its completion, clears the handlers and the pause flag.
  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
};

}  // namespace torvane
