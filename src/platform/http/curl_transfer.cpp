/*
 * Runs one GET through libcurl and hands the outcome back as an HttpAnswer, reached from outside
 * through the function table at the end. The transfer blocks its calling thread while curl calls
 * back into this code: one callback collects the body up to a byte limit, the other ends the
 * transfer once the caller's flag is set. Each call has its own curl handle and buffers; the
 * one-time setup of curl is shared.
 */
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/http/http_module.h"

namespace torvane {
namespace {

struct Received {
  std::string Bytes;
  size_t Limit = 0;
  bool TooLarge = false;
};

// Returning a count other than the one offered makes curl fail the transfer, and TooLarge tells
// Get why. With Limit 10 and 8 bytes held, 2 more fit exactly, while 4 more give 12 and that whole
// chunk is dropped.
size_t AppendAnswer(char* data, size_t size, size_t count, void* user) {
  auto* received = static_cast<Received*>(user);
  size_t bytes = size * count;
  if (received->Bytes.size() + bytes > received->Limit) {
    received->TooLarge = true;
    return 0;  // aborts the transfer
  }
  received->Bytes.append(data, bytes);
  return bytes;
}

// Lets a destroyed source end its transfer early (curl calls this about once a second
// even while waiting) instead of holding up shutdown until the timeout.
int StopWhenCancelled(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

HttpAnswer Get(const HttpRequest& request) {
  // Here rather than at start-up: the first transfer is the first use of curl in the run.
  static std::once_flag curlReady;
  // Workers may arrive here together; call_once makes the later ones wait until the setup is done.
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  HttpAnswer answer;
  const bool isFile = StartsWith(request.Address, "file://");
  const bool isHttps = StartsWith(request.Address, "https://");
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    answer.Error = "the transfer could not be set up";
    return answer;
  }
  CURL* c = curl.get();
  Received received;
  received.Limit = request.MaxAnswerBytes;
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, request.Address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, isHttps ? "https" : isFile ? "file" : "http");
  // A 3xx reply therefore comes back as a finished answer with its own status.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // worker thread: no alarm signals
  // curl takes 0 here as no time limit.
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.TimeoutMilliseconds);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.TimeoutMilliseconds);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.CaFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.CaFile.c_str());
  // Stops early when the size is announced; AppendAnswer counts the bytes when it is not.
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxAnswerBytes));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendAnswer);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &received);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  if (request.Cancelled) {
    // curl leaves progress callbacks off by default, so without this the flag would not be looked
    // at.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &StopWhenCancelled);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.Cancelled));
  }

  CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    if (received.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      answer.Error = AnswerTooLargeError(request.MaxAnswerBytes);
    } else {
      // curl does not fill the buffer for every error; the general text for the code stands in
      // then.
      answer.Error = errorText[0] ? errorText : curl_easy_strerror(code);
    }
    return answer;
  }
  if (!isFile) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.Status);
  answer.Body = std::move(received.Bytes);
  answer.Ok = true;
  return answer;
}

}  // namespace
}  // namespace torvane

extern "C" const torvane::HttpModule* TorvaneHttpModule() {
  static const torvane::HttpModule table{&torvane::Get};
  return &table;
}
