#include "platform/analytics_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/file_util.h"
#include "engine/wall_clock.h"
#include "platform/data_folder.h"

namespace torvane {

const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
  switch (status) {
    case AnalyticsDependencyStatus::Available: return "Available";
    case AnalyticsDependencyStatus::UnavailableStorage: return "UnavailableStorage";
  }
  return "Unknown";
}

bool AppendLineToFile(const std::string& path, const std::string& text, size_t maxFileBytes) {
  std::string line = text + "\n";
  RotateWhenOver(path, maxFileBytes, line.size());
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t written = 0;
  while (written < line.size()) {
    ssize_t n = ::write(fd, line.data() + written, line.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  bool closed = ::close(fd) == 0;
  return written == line.size() && closed;
}

AnalyticsSink& AnalyticsSink::DefaultInstance() {
  static AnalyticsSink instance;
  return instance;
}

AnalyticsSink::~AnalyticsSink() { WaitForCheck(); }

std::string AnalyticsSink::FilePath() { return DataFolder::File(FileName); }

void AnalyticsSink::CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> done) {
  WaitForCheck();
  // Resolved here, on the main thread, so the worker reads nothing shared.
  std::string folder = DataFolder::Path();
  std::string file = FilePath();
  std::lock_guard lock(workerMutex);
  worker = std::thread([folder, file, done = std::move(done)] {
    bool writable = EnsureDirectory(folder) && ::access(folder.c_str(), W_OK) == 0;
    if (writable && ::access(file.c_str(), F_OK) == 0) writable = ::access(file.c_str(), W_OK) == 0;
    done(writable ? AnalyticsDependencyStatus::Available : AnalyticsDependencyStatus::UnavailableStorage);
  });
}

void AnalyticsSink::WaitForCheck() {
  std::lock_guard lock(workerMutex);
  if (worker.joinable()) worker.join();
}

void AnalyticsSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!collectionEnabled) return;
  nlohmann::json values = nlohmann::json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    std::visit([&](const auto& value) { values[parameter.Name] = value; }, parameter.Value);
  }
  nlohmann::json line = {{"time", WallClock::UnixSecondsPrecise()}, {"event", name}, {"parameters", values}};
  // Replacement characters for broken UTF-8 in a name, so one bad text cannot stop the log.
  if (!AppendLineToFile(FilePath(), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
    throw std::runtime_error("cannot append to " + FilePath());
  }
}

}  // namespace torvane
