#pragma once

#include <string>

namespace torvane {

// Crash reporting of this build. Once uncaught exceptions are reported as fatal, an
// exception that ends the program (or any other call of std::terminate) first appends a
// crash record, {"time", "fatal": true, "exception": type, "message"}, to
// "crash_reports.jsonl" in the data folder, logs it, then ends the program as before.
class CrashReport {
 public:
  static constexpr const char* FileName = "crash_reports.jsonl";

  // Any thread. The record's file is fixed when switched on.
  static void SetReportUncaughtExceptionsAsFatal(bool enabled);
  static bool ReportsUncaughtExceptionsAsFatal();
};

}  // namespace torvane
