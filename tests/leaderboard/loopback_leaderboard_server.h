/*
 * Each call arrives on a gRPC thread and passes through Record, which stores it and waits there
 * while replies are held, and only then runs its reply script. One mutex guards the request list
 * and the hold flag, which the test's thread and the gRPC threads share. The scripts are read
 * without that mutex, so set them before the calls that use them.
 */
#pragma once

// A real leaderboard server on a loopback port with TLS, run inside a test: it records
// every request with its "player-id" header and answers as scripted; a held method waits
// until the test releases it.

#include <grpcpp/grpcpp.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/file_util.h"
#include "leaderboard.grpc.pb.h"
#include "platform/loopback_http_server.h"

namespace torvane::testing {

class LoopbackLeaderboardServer final : public leaderboard::Leaderboard::Service {
 public:
  struct Received {
    std::string Method;
    std::string Bytes;     // the request as it came
    std::string PlayerId;  // the call's header
  };

  // Reply scripts; the default answers an empty message.
  std::function<grpc::Status(const leaderboard::GetPlayerDetailsRequest&, leaderboard::PlayerResponse*)> OnDetails;
  std::function<grpc::Status(const leaderboard::SetPlayerDetailsRequest&, leaderboard::PlayerResponse*)> OnSet;
  std::function<grpc::Status(const leaderboard::GetScoresRequest&, leaderboard::GetScoresResponse*)> OnScores;

  explicit LoopbackLeaderboardServer(const std::string& folder) : certificate(MakeLoopbackCertificate(folder)) {
    grpc::SslServerCredentialsOptions tls;
    tls.pem_key_cert_pairs.push_back(
        {ReadWholeFile(certificate.KeyPath).value_or(""), ReadWholeFile(certificate.CertificatePath).value_or("")});
    grpc::ServerBuilder builder;
    // Port 0 lets the system pick a free port. BuildAndStart writes the chosen number into port,
    // so Address is of use only after construction.
    builder.AddListeningPort("127.0.0.1:0", grpc::SslServerCredentials(tls), &port);
    builder.RegisterService(this);
    server = builder.BuildAndStart();
  }
  ~LoopbackLeaderboardServer() override {
    // Held calls are let go first, since Shutdown waits for running calls until its deadline of
    // five seconds.
    Release();
    server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(5));
  }

  std::string Address() const { return "https://127.0.0.1:" + std::to_string(port); }
  const std::string& CertificatePath() const { return certificate.CertificatePath; }

  // Held replies wait until Release (or a generous bound).
  void Hold() {
    std::lock_guard lock(mutex);
    held = true;
  }
  void Release() {
    {
      // The inner scope frees the mutex before notify_all, so woken calls can take it straight
      // away.
      std::lock_guard lock(mutex);
      held = false;
    }
    changed.notify_all();
  }
  std::vector<Received> Requests() const {
    // Returns a copy made under the lock, as gRPC threads may be adding requests meanwhile.
    std::lock_guard lock(mutex);
    return requests;
  }
  size_t RequestCount() const {
    std::lock_guard lock(mutex);
    return requests.size();
  }

  grpc::Status GetPlayerDetails(grpc::ServerContext* context, const leaderboard::GetPlayerDetailsRequest* request,
                                leaderboard::PlayerResponse* reply) override {
    Record("GetPlayerDetails", *request, *context);
    return OnDetails ? OnDetails(*request, reply) : grpc::Status::OK;
  }
  grpc::Status SetPlayerDetails(grpc::ServerContext* context, const leaderboard::SetPlayerDetailsRequest* request,
                                leaderboard::PlayerResponse* reply) override {
    Record("SetPlayerDetails", *request, *context);
    return OnSet ? OnSet(*request, reply) : grpc::Status::OK;
  }
  grpc::Status GetScores(grpc::ServerContext* context, const leaderboard::GetScoresRequest* request,
                         leaderboard::GetScoresResponse* reply) override {
    Record("GetScores", *request, *context);
    return OnScores ? OnScores(*request, reply) : grpc::Status::OK;
  }

 private:
  void Record(const std::string& method, const google::protobuf::Message& request, grpc::ServerContext& context) {
    std::string id;
    auto header = context.client_metadata().find("player-id");
    // The header value is a string_ref that need not end in a null byte, hence the explicit size.
    // A call without the header is recorded with an empty PlayerId.
    if (header != context.client_metadata().end()) id.assign(header->second.data(), header->second.size());
    std::unique_lock lock(mutex);
    // Stored before the wait, so a test can see a request arrive while its reply is still held.
    requests.push_back({method, request.SerializeAsString(), id});
    // wait_for gives up the mutex while it sleeps, so other calls can be recorded and Release can
    // get in. After 30 seconds the call goes on even if still held.
    changed.wait_for(lock, std::chrono::seconds(30), [this] { return !held; });
  }

  TestCertificate certificate;
  int port = 0;
  std::unique_ptr<grpc::Server> server;
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex;
  std::condition_variable changed;
  bool held = false;
  std::vector<Received> requests;
};

}  // namespace torvane::testing
