#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel Level;
  std::string Text;
};

// The game's log: every line goes to stderr and, once a file is set, to the log file.
// Messages are written exactly as given; callers build the text.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Appends to this file from now on, created readable by the user only; an empty path stops
  // file output. A file that would pass maxFileBytes moves to path + ".1" and starts anew.
  static constexpr size_t DefaultMaxFileBytes = 4u << 20;
  static bool SetFile(const std::string& path, size_t maxFileBytes = DefaultMaxFileBytes);
  static void SetStderrEnabled(bool enabled);
  static void SetMinimumStderrLevel(LogLevel level);
};

// Collects every log line written while it lives (tests). Captures nest; the innermost
// and every outer one see each line.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear() { entries.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries;
};

}  // namespace torvane
