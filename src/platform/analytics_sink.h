#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace torvane {

using AnalyticsParameterValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
  std::string Name;
  AnalyticsParameterValue Value;
};

enum class AnalyticsDependencyStatus { Available, UnavailableStorage };

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status);

// The analytics service of this build: each event is one JSON object on its own line,
// {"time": unix seconds, "event": name, "parameters": {name: text, integer or number}},
// appended to "analytics_events.jsonl" in the data folder (readable by the user only).
// Nothing leaves the machine.
class AnalyticsSink {
 public:
  static constexpr const char* FileName = "analytics_events.jsonl";

  // The service's own event and parameter names.
  static constexpr const char* EventAdImpression = "ad_impression";
  static constexpr const char* EventLevelUp = "level_up";
  static constexpr const char* ParameterLevel = "level";
  static constexpr const char* ParameterCurrency = "currency";
  static constexpr const char* ParameterValue = "value";
  static constexpr const char* ParameterItemName = "item_name";
  static constexpr const char* ParameterQuantity = "quantity";

  // The default application of the service; lives for the process.
  static AnalyticsSink& DefaultInstance();

  AnalyticsSink() = default;
  ~AnalyticsSink();
  AnalyticsSink(const AnalyticsSink&) = delete;
  AnalyticsSink& operator=(const AnalyticsSink&) = delete;

  // Checks, on a worker thread, that the events file can be written (making the data
  // folder if need be); done runs on that worker thread. Main thread; a check still in
  // flight is waited for first.
  void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> done);
  // Blocks until a check in flight has finished (shutdown, tests).
  void WaitForCheck();

  // Off until switched on: events logged while it is off are not recorded. Any thread.
  void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled = enabled; }
  bool IsAnalyticsCollectionEnabled() const { return collectionEnabled; }

  // Appends one event. Main thread. Throws std::runtime_error when the file cannot be
  // written.
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);

  static std::string FilePath();

 private:
  std::atomic<bool> collectionEnabled{false};
  std::mutex workerMutex;
  std::thread worker;
};

// Appends text and a newline to the file, creating it readable by the user only; false
// when it cannot be written. A file that would pass maxFileBytes is first moved aside to
// path + ".1", so a long-played install keeps at most twice the cap.
constexpr size_t MaxAppendedFileBytes = 4u << 20;
bool AppendLineToFile(const std::string& path, const std::string& text, size_t maxFileBytes = MaxAppendedFileBytes);

}  // namespace torvane
