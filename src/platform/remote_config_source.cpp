/*
 * Fetches a JSON object of settings on a worker thread and lays its values over a set of defaults.
 * A result goes from the worker to the main thread, waits there as the fetched set, and shows in
 * GetAll only after Activate. One state object is shared by the source, its worker and the posted
 * callbacks, so it outlives the source for as long as one of them needs it. Callbacks that find
 * the source cancelled do nothing.
 */
#include "platform/remote_config_source.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/module.h"
#include "platform/file_address.h"
#include "platform/http/http_module.h"
#include "platform/settings.h"

namespace torvane {
namespace {

// A configuration is a few kilobytes; anything far larger is not one.
constexpr size_t kMaxAnswerBytes = 1 << 20;
constexpr double kDefaultTimeoutSeconds = 10;

struct FetchResult {
  bool Ok = false;
  std::string Error;
  RemoteConfigSource::Values Values;
};

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

RemoteConfigValue FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::string:
      return RemoteConfigValue::Text(j.get<std::string>());
    case nlohmann::json::value_t::boolean:
      return RemoteConfigValue::Boolean(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return RemoteConfigValue::Integer(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.get<uint64_t>();
      // Non-negative whole numbers are parsed as unsigned. 9223372036854775807 still fits and
      // stays an Integer; one more becomes a Number and may lose its last digits.
      if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        return RemoteConfigValue::Integer(static_cast<int64_t>(u));
      }
      return RemoteConfigValue::Number(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return RemoteConfigValue::Number(j.get<double>());
    default:
      // Null, arrays and objects become a default-constructed value. The key is still kept, so
      // after activation it replaces a default of the same name.
      return RemoteConfigValue();
  }
}

// Runs on the worker and reports expected failures through Error; anything thrown is caught by the
// caller in Fetch.
FetchResult Transfer(const HttpRequest& request) {
  FetchResult result;
  bool isFile = StartsWith(request.Address, "file://");
  bool isHttps = StartsWith(request.Address, "https://");
  if (!isFile && !isHttps && !StartsWith(request.Address, "http://")) {
    result.Error = "the address is not an https://, http:// or file:// address";
    return result;
  }

  // A plain local file is read here; everything else goes through curl.
  std::optional<HttpAnswer> answer = isFile ? ReadFileAddress(request) : std::nullopt;
  if (!answer) {
    // Loaded here, on the worker: curl and its libraries are not the start's to load.
    const HttpModule* http =
        LoadModule<HttpModule>(TorvaneHttpModule, TORVANE_HTTP_MODULE_FILE, TORVANE_HTTP_MODULE_SYMBOL);
    if (!http) {
      result.Error = "the transfer module " TORVANE_HTTP_MODULE_FILE " could not be loaded";
      return result;
    }
    answer = http->Get(request);
  }
  if (!answer->Ok) {
    result.Error = answer->Error;
    return result;
  }
  // Redirects are not followed, so a 302 ends here as "HTTP status 302". File answers carry no
  // status and skip the test.
  if (!isFile && (answer->Status < 200 || answer->Status > 299)) {
    result.Error = "HTTP status " + std::to_string(answer->Status);
    return result;
  }

  // With exceptions turned off, malformed text gives a discarded value instead of a throw.
  auto parsed = nlohmann::json::parse(answer->Body, nullptr, false);
  if (parsed.is_discarded()) {
    result.Error = "the answer is not valid JSON";
    return result;
  }
  if (!parsed.is_object()) {
    result.Error = "the answer is not a JSON object";
    return result;
  }
  for (const auto& [key, value] : parsed.items()) result.Values[key] = FromJson(value);
  result.Ok = true;
  return result;
}

long TimeoutMilliseconds() {
  double seconds = Settings::GetDouble("remote_config_timeout_seconds", kDefaultTimeoutSeconds);
  // Zero, negative, endless and NaN settings, and those over an hour, fall back to the default: 0
  // gives 10000 ms, and so does 4000.
  if (!std::isfinite(seconds) || seconds <= 0 || seconds > 3600) seconds = kDefaultTimeoutSeconds;
  // A tiny setting such as 0.0001 rounds to 0 ms, which curl would take as no limit at all; the
  // floor of 1 prevents that.
  return std::max(1L, static_cast<long>(std::lround(seconds * 1000)));
}

std::string PercentEncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string encoded;
  // The bytes must be unsigned: a negative char is not valid for isalnum and would give a wrong
  // index into hex. A space, 0x20, becomes "%20" from hex[2] and hex[0], while "/" stays, so the
  // path keeps its parts.
  for (unsigned char ch : path) {
    if (std::isalnum(ch) || ch == '/' || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
      encoded += static_cast<char>(ch);
    } else {
      encoded += '%';
      encoded += hex[ch >> 4];
      encoded += hex[ch & 15];
    }
  }
  return encoded;
}

}  // namespace

const char* RemoteConfigFetchStatusName(RemoteConfigFetchStatus status) {
  switch (status) {
    case RemoteConfigFetchStatus::NoFetchYet: return "NoFetchYet";
    case RemoteConfigFetchStatus::Pending: return "Pending";
    case RemoteConfigFetchStatus::Success: return "Success";
    case RemoteConfigFetchStatus::Failure: return "Failure";
  }
  return "Unknown";
}

struct RemoteConfigSource::State {
  std::atomic<bool> Cancelled{false};
  // Guards Defaults alone, which may be set on one thread while another reads them.
  mutable std::mutex DefaultsMutex;
  Values Defaults;
  // Main thread only from here on.
  RemoteConfigFetchStatus Status = RemoteConfigFetchStatus::NoFetchYet;
  WallClock::TimePoint FetchTime{};
  std::optional<Values> Fetched;  // the last successful fetch, until activated
  Values Active;
};

RemoteConfigSource::RemoteConfigSource() : state(std::make_shared<State>()) {}

RemoteConfigSource::~RemoteConfigSource() {
  // The flag must be set before the join: it makes a running curl transfer stop early, where the
  // join alone could last until the timeout. The join is needed because destroying a thread that
  // is still joinable ends the program.
  state->Cancelled = true;
  WaitForWorker();
}

std::string RemoteConfigSource::DefaultAddress() {
  return "file://" + PercentEncodePath(std::string(TORVANE_ASSETS_DIR) + "/remote_config.json");
}

void RemoteConfigSource::SetDefaults(Values defaults, std::function<void()> done) {
  {
    std::lock_guard lock(state->DefaultsMutex);
    state->Defaults = std::move(defaults);
  }
  MainThread::Post([state = state, done = std::move(done)] {
    if (!state->Cancelled && done) done();
  });
}

void RemoteConfigSource::Fetch(std::function<void()> done) {
  // Only one worker exists at a time, so a second fetch blocks the caller until the first transfer
  // has ended.
  WaitForWorker();
  state->Status = RemoteConfigFetchStatus::Pending;
  // Settings are read here, on the calling thread, and the worker gets its own copy. The Cancelled
  // pointer stays valid because the worker holds the state during the transfer.
  HttpRequest request{Settings::GetString("remote_config_url", DefaultAddress()), TimeoutMilliseconds(),
                      Settings::GetString("remote_config_ca_file", ""), kMaxAnswerBytes, &state->Cancelled};
  worker = std::thread([state = state, request = std::move(request), done = std::move(done)]() mutable {
    FetchResult result;
    try {
      result = Transfer(request);
    } catch (const std::exception& e) {
      // An exception leaving the thread function would end the whole program, so it becomes an
      // ordinary failed result.
      result = FetchResult{false, std::string("the fetch failed: ") + e.what(), {}};
    }
    MainThread::Post([state = std::move(state), result = std::move(result), done = std::move(done)]() mutable {
      // The source may have been destroyed between posting and running; its callback must not be
      // called then.
      if (state->Cancelled) return;
      state->FetchTime = WallClock::Now();
      if (result.Ok) {
        state->Fetched = std::move(result.Values);
        state->Status = RemoteConfigFetchStatus::Success;
      } else {
        // An earlier result not yet activated is kept, so Activate can still use it after a failed
        // fetch.
        state->Status = RemoteConfigFetchStatus::Failure;
        Log::Warning("Remote configuration fetch failed: " + result.Error);
      }
      if (done) done();
    });
  });
}

void RemoteConfigSource::Activate(std::function<void(bool)> done) {
  bool activated = false;
  if (state->Fetched) {
    // The active set is replaced as a whole: a key missing from the new answer falls back to its
    // default. A second Activate without a new fetch changes nothing and reports false.
    state->Active = std::move(*state->Fetched);
    state->Fetched.reset();
    activated = true;
  }
  MainThread::Post([state = state, done = std::move(done), activated] {
    if (!state->Cancelled && done) done(activated);
  });
}

RemoteConfigFetchStatus RemoteConfigSource::LastFetchStatus() const { return state->Status; }

WallClock::TimePoint RemoteConfigSource::LastFetchTime() const { return state->FetchTime; }

RemoteConfigSource::Values RemoteConfigSource::GetAll() const {
  Values all;
  {
    std::lock_guard lock(state->DefaultsMutex);
    all = state->Defaults;
  }
  // Active values win: defaults a=1, b=2 with an active b=5 give a=1, b=5. The lock is not needed
  // for Active, which belongs to the main thread, so GetAll must be called there.
  for (const auto& [key, value] : state->Active) all[key] = value;
  return all;
}

void RemoteConfigSource::WaitForWorker() {
  // Does nothing before the first fetch or after an earlier join, when there is no thread to wait
  // for.
  if (worker.joinable()) worker.join();
}

}  // namespace torvane
