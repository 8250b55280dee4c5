/*
 * Makes a short-lived certificate for tests that want HTTPS and runs a cpp-httplib server on its
 * own thread for as long as the object lives. A catch-all GET handler looks the path up in a table
 * that the test fills from its own thread. The handler and the test share that table, the hit
 * counts and the release flag under one mutex. Slow answers wait on a condition variable, so the
 * destructor releases them before it stops the server and joins the thread.
 */
#pragma once

// A real HTTP (or HTTPS) server on a loopback port, run inside a test, that answers
// each path as told.

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace torvane::testing {

struct TestCertificate {
  std::string CertificatePath;
  std::string KeyPath;
};

// A self-signed certificate for 127.0.0.1, written into folder.
inline TestCertificate MakeLoopbackCertificate(const std::string& folder) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The version field counts from zero: 2 means X.509 v3, which extensions need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  // Issuer and subject are the same name and the certificate's own key signs it, so the file can
  // also serve as the authority that a client trusts.
  X509_set_issuer_name(cert, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
  // A client that connects to an IP address matches it against the alternative name, not the CN.
  // X509_add_ext stores a copy, so the extension is freed here.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, {NID_basic_constraints, "CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
  }
  // The signature covers the fields set above, so signing has to come last.
  X509_sign(cert, key, EVP_sha256());

  TestCertificate files{folder + "/loopback-cert.pem", folder + "/loopback-key.pem"};
  FILE* out = std::fopen(files.CertificatePath.c_str(), "w");
  bool written = out && PEM_write_X509(out, cert);
  if (out) std::fclose(out);
  out = std::fopen(files.KeyPath.c_str(), "w");
  // With no cipher given the key is stored unencrypted, and the server can load it without a
  // passphrase.
  written = written && out && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (out) std::fclose(out);
  X509_free(cert);
  EVP_PKEY_free(key);
  if (!written) throw std::runtime_error("could not write the test certificate");
  return files;
}

class LoopbackHttpServer {
 public:
  // Plain HTTP; with a certificate, HTTPS.
  explicit LoopbackHttpServer(const TestCertificate* certificate = nullptr) {
    if (certificate) {
      server = std::make_unique<httplib::SSLServer>(certificate->CertificatePath.c_str(),
                                                    certificate->KeyPath.c_str());
    } else {
      server = std::make_unique<httplib::Server>();
    }
    scheme = certificate ? "https" : "http";
    server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      Answer(request, response);
    });
    // Binding before the thread starts means the port is known, and Url works, once the
    // constructor returns.
    port = server->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("no loopback port");
    listener = std::thread([this] { server->listen_after_bind(); });
    // The socket already queues connections; this only makes sure stop() finds it running.
    while (!server->is_running()) std::this_thread::yield();
  }

  ~LoopbackHttpServer() {
    // A handler still waiting in Answer would keep the listener from finishing, and join would
    // hang.
    ReleaseSlowAnswers();
    server->stop();
    listener.join();
  }

  // The handler and the listener thread capture this, so the object must stay where it was built.
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  std::string Url(const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port) + path;
  }

  void Serve(const std::string& path, std::string body, int status = 200) {
    std::lock_guard lock(mutex);
    routes[path] = Route{status, std::move(body), false};
  }
  // Answers only once ReleaseSlowAnswers is called (or the server goes).
  void ServeSlowly(const std::string& path, std::string body) {
    std::lock_guard lock(mutex);
    routes[path] = Route{200, std::move(body), true};
  }
  void ReleaseSlowAnswers() {
    {
      std::lock_guard lock(mutex);
      // Nothing sets this back to false: after one release, slow routes added later answer at
      // once.
      released = true;
    }
    releasedChanged.notify_all();
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }

 private:
  struct Route {
    int Status = 404;
    std::string Body;
    bool Slow = false;
  };

  void Answer(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    // Counted before the lookup and the wait, so unknown paths and answers still held back count
    // as hits too.
    ++hits[request.path];
    auto found = routes.find(request.path);
    // A copy, because the wait below lets go of the mutex and Serve may replace the route
    // meanwhile.
    Route route = found != routes.end() ? found->second : Route{404, "", false};
    if (route.Slow) releasedChanged.wait(lock, [this] { return released; });
    response.status = route.Status;
    response.set_content(route.Body, "application/json");
  }

  std::unique_ptr<httplib::Server> server;
  std::string scheme;
  int port = 0;
  std::thread listener;
  std::mutex mutex;
  std::condition_variable releasedChanged;
  bool released = false;
  std::map<std::string, Route> routes;
  std::map<std::string, int> hits;
};

}  // namespace torvane::testing
