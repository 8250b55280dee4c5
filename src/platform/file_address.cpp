#include "platform/file_address.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace torvane {
namespace {

constexpr std::string_view Scheme = "file://";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What a URL path may hold unescaped, in ASCII whatever the locale.
bool IsPlain(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

bool IsDotSegment(std::string_view segment) { return segment == "." || segment == ".."; }

// The file path of the address, or nullopt when curl might read the address differently
// (it removes dot segments by their text, which a symbolic link can make differ from the
// kernel's reading, and it refuses a zero byte).
std::optional<std::string> PlainPath(std::string_view path) {
  if (path.empty() || path[0] != '/') return std::nullopt;
  std::string decoded;
  decoded.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (c == '%') {
      if (i + 2 >= path.size()) return std::nullopt;
      const int high = HexValue(path[i + 1]), low = HexValue(path[i + 2]);
      if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else if (IsPlain(c)) {
      decoded += static_cast<char>(c);
    } else {
      return std::nullopt;
    }
  }
  for (size_t start = 0; start < decoded.size();) {
    const size_t end = std::min(decoded.find('/', start), decoded.size());
    const std::string_view segment = std::string_view(decoded).substr(start, end - start);
    if (IsDotSegment(segment) || (segment.empty() && start > 0)) return std::nullopt;
    start = end + 1;
  }
  return decoded;
}

}  // namespace

std::optional<HttpAnswer> ReadFileAddress(const HttpRequest& request) {
  const std::string_view address = request.Address;
  if (address.substr(0, Scheme.size()) != Scheme) return std::nullopt;
  const std::string_view path = address.substr(Scheme.size());
  const std::optional<std::string> file = PlainPath(path);
  if (!file) return std::nullopt;

  HttpAnswer answer;
  // curl names the file as the address writes it.
  const std::string cannotOpen = "Couldn't open file " + std::string(path);
  struct stat info {};
  if (::stat(file->c_str(), &info) != 0) {
    answer.Error = cannotOpen;
    return answer;
  }
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  const int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    answer.Error = cannotOpen;
    return answer;
  }
  std::string body;
  char buffer[16384];
  bool tooLarge = false;
  for (;;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    // A failed read ends the file, as in curl.
    if (count <= 0) break;
    if (body.size() + static_cast<size_t>(count) > request.MaxAnswerBytes) {
      tooLarge = true;
      break;
    }
    body.append(buffer, static_cast<size_t>(count));
  }
  ::close(fd);
  if (tooLarge) {
    answer.Error = AnswerTooLargeError(request.MaxAnswerBytes);
    return answer;
  }
  answer.Body = std::move(body);
  answer.Ok = true;
  return answer;
}

}  // namespace torvane
