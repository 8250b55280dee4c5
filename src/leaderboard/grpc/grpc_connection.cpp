/*
 * Carries leaderboard calls over a TLS channel and hands back their results by polling. A started
 * call is kept in the connection's in-flight map, and gRPC returns its address through the
 * completion queue when it ends. Next turns that event into a GrpcCompletion with the caller's own
 * tag, and Close drains the queue before freeing everything.
 */
#include <grpcpp/grpcpp.h>

#include <memory>
#include <unordered_map>

#include "leaderboard.grpc.pb.h"
#include "leaderboard/grpc/grpc_module.h"

namespace torvane {

namespace {

// gRPC uses the context and writes the status while the call runs, so this object must stay at one
// address until its event has come out of the queue.
struct PendingCall {
  virtual ~PendingCall() = default;
  void* Tag = nullptr;
  grpc::ClientContext Context;
  grpc::Status Status;
};

template <typename Response>
struct TypedCall : PendingCall {
  std::unique_ptr<grpc::ClientAsyncResponseReader<Response>> Reader;
};

}  // namespace

struct GrpcConnection {
  std::shared_ptr<grpc::Channel> Channel;
  std::unique_ptr<leaderboard::Leaderboard::Stub> Stub;
  grpc::CompletionQueue Queue;
  std::unordered_map<PendingCall*, std::unique_ptr<PendingCall>> InFlight;
};

namespace {

GrpcConnection* Open(const std::string& target, const std::string& pemRoots) {
  grpc::SslCredentialsOptions tls;
  tls.pem_root_certs = pemRoots;
  auto connection = std::make_unique<GrpcConnection>();
  connection->Channel = grpc::CreateChannel(target, grpc::SslCredentials(tls));
  connection->Stub = leaderboard::Leaderboard::NewStub(connection->Channel);
  // Ownership passes to the caller as a raw pointer; Close deletes it.
  return connection.release();
}

template <typename Request, typename Response, typename Prepare>
void Start(GrpcConnection* connection, const std::string& playerId, const Request& request, Response* reply, void* tag,
           Prepare prepare) {
  auto call = std::make_unique<TypedCall<Response>>();
  call->Tag = tag;
  // Metadata has to be in the context before StartCall sends it.
  call->Context.AddMetadata("player-id", playerId);
  call->Reader = prepare(*connection->Stub, &call->Context, request, &connection->Queue);
  call->Reader->StartCall();
  // Asks for one event, raised when the reply and status are both filled in.
  call->Reader->Finish(reply, &call->Status, call.get());
  PendingCall* key = call.get();
  connection->InFlight.emplace(key, std::move(call));
}

bool Next(GrpcConnection* connection, GrpcCompletion* done) {
  void* key = nullptr;
  bool ok = false;
  // A deadline of time zero has already passed, so this takes a waiting event or returns at once.
  while (connection->Queue.AsyncNext(&key, &ok, gpr_time_0(GPR_CLOCK_REALTIME)) == grpc::CompletionQueue::GOT_EVENT) {
    auto found = connection->InFlight.find(static_cast<PendingCall*>(key));
    if (found == connection->InFlight.end()) continue;
    const PendingCall& call = *found->second;
    done->Tag = call.Tag;
    done->Ok = ok;
    done->Code = call.Status.error_code();
    done->Message = call.Status.error_message();
    // The code and message are copied out first, because call refers into the entry erased here.
    connection->InFlight.erase(found);
    return true;
  }
  return false;
}

void Close(GrpcConnection* connection) {
  // Cancelling only asks the calls to end; their events still come through the queue and are
  // collected below.
  for (auto& [call, owned] : connection->InFlight) call->Context.TryCancel();
  // Without the shutdown the loop below would wait forever once the queue is empty. No call may be
  // started after it.
  connection->Queue.Shutdown();
  void* key = nullptr;
  bool ok = false;
  while (connection->Queue.Next(&key, &ok)) connection->InFlight.erase(static_cast<PendingCall*>(key));
  delete connection;
}

// Filled by position, so the entries must keep the order of GrpcModule's fields.
const GrpcModule Table{
    Open,
    [](GrpcConnection* connection, const std::string& playerId, const leaderboard::GetPlayerDetailsRequest& request,
       leaderboard::PlayerResponse* reply, void* tag) {
      Start(connection, playerId, request, reply, tag, [](auto& stub, auto* context, const auto& r, auto* queue) {
        return stub.PrepareAsyncGetPlayerDetails(context, r, queue);
      });
    },
    [](GrpcConnection* connection, const std::string& playerId, const leaderboard::SetPlayerDetailsRequest& request,
       leaderboard::PlayerResponse* reply, void* tag) {
      Start(connection, playerId, request, reply, tag, [](auto& stub, auto* context, const auto& r, auto* queue) {
        return stub.PrepareAsyncSetPlayerDetails(context, r, queue);
      });
    },
    [](GrpcConnection* connection, const std::string& playerId, const leaderboard::GetScoresRequest& request,
       leaderboard::GetScoresResponse* reply, void* tag) {
      Start(connection, playerId, request, reply, tag, [](auto& stub, auto* context, const auto& r, auto* queue) {
        return stub.PrepareAsyncGetScores(context, r, queue);
      });
    },
    Next,
    Close};

}  // namespace

}  // namespace torvane

// C linkage keeps the exported name unmangled, so it can be looked up as a plain string.
extern "C" const torvane::GrpcModule* TorvaneGrpcModule() { return &torvane::Table; }
