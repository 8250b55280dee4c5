#include "platform/crash_report.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/log.h"
#include "engine/wall_clock.h"
#include "platform/analytics_sink.h"
#include "platform/data_folder.h"

namespace torvane {
namespace {

struct CrashState {
  std::mutex Mutex;
  bool Enabled = false;
  std::string RecordPath;
  std::terminate_handler Previous = nullptr;
};

CrashState& State() {
  static CrashState state;
  return state;
}

std::string Demangled(const char* name) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
  return status == 0 && readable ? readable.get() : name;
}

[[noreturn]] void OnTerminate() {
  std::string type = "none";
  std::string message = "terminate called without an active exception";
  if (std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      type = Demangled(typeid(e).name());
      message = e.what();
    } catch (...) {
      std::type_info* thrown = abi::__cxa_current_exception_type();
      type = thrown ? Demangled(thrown->name()) : "unknown";
      message = "exception of a type not derived from std::exception";
    }
  }
  CrashState& s = State();
  std::terminate_handler previous = nullptr;
  std::string path;
  {
    std::lock_guard lock(s.Mutex);
    previous = s.Previous;
    path = s.RecordPath;
  }
  nlohmann::json record = {{"time", WallClock::UnixSecondsPrecise()},
                           {"fatal", true},
                           {"exception", type},
                           {"message", message}};
  bool written = AppendLineToFile(path, record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  Log::Error("Fatal: uncaught exception " + type + ": " + message +
             (written ? "; crash record written to " + path : "; the crash record could not be written"));
  if (previous) previous();
  std::abort();
}

}  // namespace

void CrashReport::SetReportUncaughtExceptionsAsFatal(bool enabled) {
  CrashState& s = State();
  std::lock_guard lock(s.Mutex);
  if (enabled == s.Enabled) return;
  s.Enabled = enabled;
  if (enabled) {
    s.RecordPath = DataFolder::File(FileName);
    s.Previous = std::set_terminate(&OnTerminate);
  } else {
    std::set_terminate(s.Previous);
    s.Previous = nullptr;
  }
}

bool CrashReport::ReportsUncaughtExceptionsAsFatal() {
  CrashState& s = State();
  std::lock_guard lock(s.Mutex);
  return s.Enabled;
}

}  // namespace torvane
