#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/wall_clock.h"
#include "platform/remote_config_value.h"

namespace torvane {

enum class RemoteConfigFetchStatus { NoFetchYet, Pending, Success, Failure };

const char* RemoteConfigFetchStatusName(RemoteConfigFetchStatus status);

// The remote key-value configuration service: a JSON object of key/value pairs read from
// the address in the setting "remote_config_url" (https://, http:// or file://; by
// default the bundled assets/remote_config.json). The transfer runs on a worker thread;
// every completion runs on the main thread through MainThread::Post. Failures become a
// fetch status and a logged reason, never an exception.
//
// Settings: "remote_config_url"; "remote_config_timeout_seconds" (whole fetch, default
// 10); "remote_config_ca_file" (a PEM file of trusted authorities used in place of the
// system's; empty by default). https is always verified; redirects are not followed.
//
// SetDefaults may be called from any thread; everything else from the main thread.
class RemoteConfigSource {
 public:
  using Values = std::map<std::string, RemoteConfigValue, std::less<>>;

  RemoteConfigSource();
  // Ends a fetch in flight (within about a second) and drops its completion.
  ~RemoteConfigSource();
  RemoteConfigSource(const RemoteConfigSource&) = delete;
  RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;

  static std::string DefaultAddress();

  // The in-app defaults, answered for every key that the active values lack.
  void SetDefaults(Values defaults, std::function<void()> done);
  // Always goes to the address (this source keeps no cache). A second fetch while one
  // is in flight first waits for the earlier one.
  void Fetch(std::function<void()> done);
  // Makes the last successfully fetched values the active ones; done(true) when they
  // were new.
  void Activate(std::function<void(bool activated)> done);

  RemoteConfigFetchStatus LastFetchStatus() const;
  // When the last fetch finished; the epoch before any has.
  WallClock::TimePoint LastFetchTime() const;
  // The defaults overlaid with the active values; a copy.
  Values GetAll() const;

  // Blocks until the worker of a fetch in flight has finished (its completion is then
  // posted, and runs at the next frame). For tests and shutdown.
  void WaitForWorker();

 private:
  struct State;
  std::shared_ptr<State> state;
  std::thread worker;
};

}  // namespace torvane
