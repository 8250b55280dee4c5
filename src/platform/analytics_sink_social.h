#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace torvane {

// An empty value stands for one the game did not have (written as null).
using SocialParameterValue = std::variant<std::monostate, std::string, int32_t, int64_t, bool>;
using SocialParameters = std::map<std::string, SocialParameterValue>;

// The social platform's app-event service of this build: each event is one JSON object
// on its own line, {"time", "event", "value" (the sum, when given), "parameters"},
// appended to "social_app_events.jsonl" in the data folder (readable by the user only).
// Nothing leaves the machine. Main thread.
class SocialAppEvents {
 public:
  static constexpr const char* FileName = "social_app_events.jsonl";

  // The platform's own event and parameter names.
  static constexpr const char* EventActivatedApp = "activated_app";
  static constexpr const char* EventAchievedLevel = "achieved_level";
  static constexpr const char* EventUnlockedAchievement = "unlocked_achievement";
  static constexpr const char* EventSpentCredits = "spent_credits";
  static constexpr const char* EventRated = "rated";
  static constexpr const char* ParameterContentId = "content_id";
  static constexpr const char* ParameterContentType = "content_type";
  static constexpr const char* ParameterNumItems = "num_items";
  static constexpr const char* ParameterCurrency = "currency";
  static constexpr const char* ParameterMaxRatingValue = "max_rating_value";
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterDescription = "description";

  // The one platform of the process.
  static SocialAppEvents& Shared();

  bool IsInitialized() const { return initialized; }
  // Completes on the main thread at the next frame: the platform is initialised when its
  // events file can be written, then onInitComplete runs. It stays initialised until the
  // engine shuts down. onHideUnity(false) would say
  // that the platform covers the game and onHideUnity(true) that it gave it back; this
  // local platform never covers it.
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideUnity);
  // Records an app activation; nothing before initialisation.
  void ActivateApp();
  void SetAdvertiserTrackingEnabled(bool enabled) { advertiserTracking = enabled; }
  bool AdvertiserTrackingEnabled() const { return advertiserTracking; }

  // Throws std::logic_error before initialisation and std::runtime_error when the file
  // cannot be written.
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SocialParameters& parameters);

  static std::string FilePath();

 private:
  void Append(const std::string& name, std::optional<float> valueToSum, const SocialParameters& parameters);

  bool initialized = false;
  bool advertiserTracking = false;
  bool shutdownHooked = false;
};

}  // namespace torvane
