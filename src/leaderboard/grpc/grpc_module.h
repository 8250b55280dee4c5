#pragma once

#include <string>

#include "leaderboard.pb.h"

namespace torvane {

// The leaderboard's gRPC client as a module: gRPC and the libraries behind it are loaded only
// when a server address is set. The messages are the program's (their descriptors are
// registered once, there); the module only carries them over the wire.
struct GrpcConnection;

// One call that has ended: the tag it was started with, whether it ran to its end, its status.
struct GrpcCompletion {
  void* Tag = nullptr;
  bool Ok = false;
  int Code = 0;  // a gRPC status code; 0 is OK
  std::string Message;
};

struct GrpcModule {
  // A channel to "host:port" over TLS that trusts pemRoots (empty: the system's). Given back by Close.
  GrpcConnection* (*Open)(const std::string& target, const std::string& pemRoots);
  // Each call carries the "player-id" header and writes its reply to *reply, which must live
  // until Next has given back the call's tag or the connection is closed.
  void (*GetPlayerDetails)(GrpcConnection* connection, const std::string& playerId,
                           const leaderboard::GetPlayerDetailsRequest& request, leaderboard::PlayerResponse* reply,
                           void* tag);
  void (*SetPlayerDetails)(GrpcConnection* connection, const std::string& playerId,
                           const leaderboard::SetPlayerDetailsRequest& request, leaderboard::PlayerResponse* reply,
                           void* tag);
  void (*GetScores)(GrpcConnection* connection, const std::string& playerId,
                    const leaderboard::GetScoresRequest& request, leaderboard::GetScoresResponse* reply, void* tag);
  // One call that has ended, without waiting; false when none has.
  bool (*Next)(GrpcConnection* connection, GrpcCompletion* done);
  // Cancels the calls in flight, waits until each has ended, and frees the connection.
  void (*Close)(GrpcConnection* connection);
};

}  // namespace torvane

#define TORVANE_GRPC_MODULE_FILE "libtorvane_grpc.so"
#define TORVANE_GRPC_MODULE_SYMBOL "TorvaneGrpcModule"
extern "C" const torvane::GrpcModule* TorvaneGrpcModule() __attribute__((weak));
