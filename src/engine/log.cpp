/*
 * Sends each log line to the live captures, to stderr and to a file of limited size. The state is
 * shared by the whole process, and writing a line, changing a setting and adding or removing a
 * capture all take its mutex, so lines from several threads do not mix. A capture is listed from
 * its constructor to its destructor.
 */
#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

#include "engine/file_util.h"

namespace torvane {
namespace {

struct LogState {
  std::mutex mutex;
  std::string filePath;
  int fileFd = -1;
  // Counted along with the writes, so that checking the limit needs no system call for each line.
  size_t fileBytes = 0;
  size_t maxFileBytes = 0;
  bool stderrEnabled = true;
  LogLevel minimumStderrLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging may run during exit
  return *state;
}

// Called with the mutex held. The file may already hold lines from an earlier run, so the count
// starts at its present size.
bool OpenLogFile(LogState& state) {
  state.fileFd = ::open(state.filePath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (state.fileFd < 0) return false;
  struct stat info{};
  state.fileBytes = ::fstat(state.fileFd, &info) == 0 ? static_cast<size_t>(info.st_size) : 0;
  return true;
}

// One write may take only part of the bytes: if 60 of 100 go out, the loop goes on with the other
// 40. A signal's interruption is retried; another error drops the rest.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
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
  // Comes before the level test, so captures also get lines that stderr leaves out.
  for (LogCapture* capture : state.captures) capture->entries.push_back({level, std::string(text)});
  if (state.stderrEnabled && level >= state.minimumStderrLevel) {
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
  }
  if (state.fileFd >= 0) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = std::string(stamp) + " [" + LogLevelName(level) + "] ";
    line.append(text);
    line.push_back('\n');
    // With a limit of 100 and 90 bytes written, a line of 20 rotates the file and one of 10 still
    // fits. The file is closed first because an open descriptor would follow it to its new name.
    if (state.fileBytes + line.size() > state.maxFileBytes) {
      // A game left running for months must not fill the disk: keep one older copy.
      ::close(state.fileFd);
      state.fileFd = -1;
      if (RotateWhenOver(state.filePath, state.maxFileBytes, line.size())) state.fileBytes = 0;
      // On failure fileFd stays negative, which stops file output until SetFile is called again.
      if (!OpenLogFile(state)) return;
    }
    WriteAll(state.fileFd, line);
    state.fileBytes += line.size();
  }
}

bool Log::SetFile(const std::string& path, size_t maxFileBytes) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.fileFd >= 0) ::close(state.fileFd);
  state.fileFd = -1;
  state.filePath = path;
  state.maxFileBytes = maxFileBytes;
  if (path.empty()) return true;
  // Moves a file that is already over the limit before the first line is added.
  RotateWhenOver(path, maxFileBytes, 0);
  return OpenLogFile(state);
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
  // Removed by address, so captures may end in any order.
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
