#include "platform/analytics_sink_social.h"

#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/file_util.h"
#include "engine/main_thread.h"
#include "engine/wall_clock.h"
#include "platform/analytics_sink.h"
#include "platform/data_folder.h"

namespace torvane {

SocialAppEvents& SocialAppEvents::Shared() {
  static SocialAppEvents platform;
  return platform;
}

std::string SocialAppEvents::FilePath() { return DataFolder::File(FileName); }

// Never covering the game, it has no use for the hide handler.
void SocialAppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)> /*onHideUnity*/) {
  if (!shutdownHooked) {
    shutdownHooked = true;
    // The engine run is the platform's session: a relaunch initialises it again.
    Engine::AddShutdownHook([this] { initialized = shutdownHooked = false; });
  }
  MainThread::Post([this, done = std::move(onInitComplete)] {
    const std::string& folder = DataFolder::Path();
    initialized = EnsureDirectory(folder) && ::access(folder.c_str(), W_OK) == 0;
    if (done) done();
  });
}

void SocialAppEvents::ActivateApp() {
  if (!initialized) return;
  // An activation that cannot be recorded is not the game's concern.
  try {
    Append(EventActivatedApp, std::nullopt, {});
  } catch (const std::runtime_error&) {
  }
}

void SocialAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                  const SocialParameters& parameters) {
  if (!initialized) throw std::logic_error("the social platform is not initialised");
  Append(name, valueToSum, parameters);
}

void SocialAppEvents::Append(const std::string& name, std::optional<float> valueToSum,
                             const SocialParameters& parameters) {
  nlohmann::json values = nlohmann::json::object();
  for (const auto& [key, value] : parameters) {
    std::visit(
        [&, &key = key](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) values[key] = nullptr;
          else values[key] = v;
        },
        value);
  }
  nlohmann::json line = {{"time", WallClock::UnixSecondsPrecise()}, {"event", name}};
  if (valueToSum) line["value"] = *valueToSum;
  line["parameters"] = std::move(values);
  if (!AppendLineToFile(FilePath(), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    throw std::runtime_error("cannot append to " + FilePath());
  }
}

}  // namespace torvane
