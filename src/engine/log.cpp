#include "engine/log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

namespace torvane {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool stderrEnabled = true;
  LogLevel minimumStderrLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may run during exit
  return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  for (LogCapture* capture : state.captures) capture->entries.push_back({level, std::string(text)});
  if (state.stderrEnabled && level >= state.minimumStderrLevel) {
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (state.file.is_open()) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    state.file << stamp << " [" << LogLevelName(level) << "] " << text << '\n';
    state.file.flush();
  }
}

bool Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.file.is_open()) state.file.close();
  if (path.empty()) return true;
  state.file.open(path, std::ios::app);
  return state.file.is_open();
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

void Log::SetMinimumStderrLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().minimumStderrLevel = level;
}

LogCapture::LogCapture() {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.Level == level && e.Text == text; });
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.Text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
  return std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.Level == level; });
}

}  // namespace torvane
