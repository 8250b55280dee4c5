#include "engine/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/log.h"

namespace torvane {

namespace {

// A path built on the stack: a save is written without an allocation.
class PathBuffer {
 public:
  PathBuffer(std::string_view head, std::string_view tail) {
    if (head.size() + tail.size() < sizeof local) {
      head.copy(local, head.size());
      tail.copy(local + head.size(), tail.size());
      local[head.size() + tail.size()] = '\0';
    } else {
      large.reserve(head.size() + tail.size());
      large.append(head).append(tail);
    }
  }
  const char* c_str() const { return large.empty() ? local : large.c_str(); }

 private:
  char local[512];
  std::string large;
};

// The folder of a file path, as std::filesystem::path::parent_path gives it ("" for none).
std::string_view ParentFolder(std::string_view path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  const size_t end = path.find_last_not_of('/', slash);
  return end == std::string_view::npos ? path.substr(0, 1) : path.substr(0, end + 1);
}

void FlushFolderOf(std::string_view path) {
  const std::string_view parent = ParentFolder(path);
  const PathBuffer folder(parent.empty() ? "." : parent, "");
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

}  // namespace

bool AtomicWriteFile(const std::string& path, const std::string& bytes, bool flushToDisk, unsigned mode) {
  const PathBuffer temporary(path, ".tmp");
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
  // Logs, removes the temporary and leaves errno as the failed step set it.
  auto fail = [&](const char* step, const std::string& what) {
    const int error = errno;
    Log::Error(std::string(step) + what + ": " + std::strerror(error));
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  };
  if (fd < 0) return fail("Cannot write ", temporary.c_str());
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("Cannot write ", temporary.c_str());
    }
    written += static_cast<size_t>(n);
  }
  if (flushToDisk && ::fsync(fd) != 0) return fail("Cannot flush ", temporary.c_str());
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0) return fail("Cannot close ", temporary.c_str());
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("Cannot replace ", path);
  // The rename itself is durable only once the folder is flushed.
  if (flushToDisk) FlushFolderOf(path);
  return true;
}

bool FlushFileToDisk(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  if (flushed) FlushFolderOf(path);
  return flushed;
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  // Not blocking at the open: a pipe without a writer would wait there.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat info{};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string content;
  // At its size in one piece where the size is known: a large file (the font) is then not grown
  // and copied several times. What the size does not tell (a file that grew, /proc, a device) is
  // read on until its end or the cap.
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    content.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes) + 1);
  }
  char buffer[65536];
  for (;;) {
    const size_t want = std::min(sizeof buffer, maxBytes + 1 - std::min(content.size(), maxBytes + 1));
    if (want == 0) break;
    const ssize_t n = ::read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (content.size() > maxBytes) {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  return content;
}

bool EnsureDirectory(const std::string& path) {
  // Only the folders made here become user-only; one that exists keeps the mode its owner gave it.
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  for (std::filesystem::path p = std::filesystem::path(path).lexically_normal(); !p.empty();
       p = p.parent_path()) {
    if (std::filesystem::exists(p, error)) break;
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("Cannot create folder " + path + ": " + std::strerror(errno));
      return false;
    }
    ::chmod(it->c_str(), 0700);  // the umask may have taken bits away; never adds any
  }
  if (!std::filesystem::is_directory(path, error)) {
    Log::Error("Cannot create folder " + path + ": not a folder");
    return false;
  }
  return true;
}

bool RotateWhenOver(const std::string& path, size_t maxBytes, size_t incomingBytes) {
  struct stat info{};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<size_t>(info.st_size) + incomingBytes <= maxBytes) return false;
  std::string older = path + ".1";
  return ::rename(path.c_str(), older.c_str()) == 0;
}

}  // namespace torvane
