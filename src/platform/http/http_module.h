#pragma once

#include <atomic>
#include <cstddef>
#include <string>

namespace torvane {

// One GET of an http://, https:// or file:// address; only the address's own scheme is
// allowed, https is always verified and redirects are not followed.
struct HttpRequest {
  std::string Address;
  long TimeoutMilliseconds = 0;                  // the whole transfer, and the connection within it
  std::string CaFile;                            // trusted authorities in place of the system's; empty for those
  size_t MaxAnswerBytes = 0;                     // a larger answer ends the transfer
  const std::atomic<bool>* Cancelled = nullptr;  // looked at about once a second
};

// The error of an answer over MaxAnswerBytes, the same whoever read it.
inline std::string AnswerTooLargeError(size_t maxAnswerBytes) {
  return "the answer is larger than " + std::to_string(maxAnswerBytes) + " bytes";
}

struct HttpAnswer {
  bool Ok = false;    // the transfer finished, whatever the status
  std::string Error;  // when not Ok
  long Status = 0;    // the HTTP status; 0 for file://
  std::string Body;
};

// The transfer as a module: libcurl and the TLS, Kerberos and LDAP libraries behind it are
// loaded only by the worker of the first remote configuration fetch that needs them (a plain
// local file is read without them).
struct HttpModule {
  HttpAnswer (*Get)(const HttpRequest& request);  // any thread
};

}  // namespace torvane

#define TORVANE_HTTP_MODULE_FILE "libtorvane_http.so"
#define TORVANE_HTTP_MODULE_SYMBOL "TorvaneHttpModule"
extern "C" const torvane::HttpModule* TorvaneHttpModule() __attribute__((weak));
