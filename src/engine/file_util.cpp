#include "engine/file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/log.h"

namespace torvane {

bool AtomicWriteFile(const std::string& path, const std::string& bytes, bool flushToDisk) {
  std::string temporary = path + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Cannot write " + temporary + ": " + std::strerror(errno));
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Cannot write " + temporary + ": " + std::strerror(errno));
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (flushToDisk && ::fsync(fd) != 0) {
    Log::Error("Cannot flush " + temporary + ": " + std::strerror(errno));
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Log::Error("Cannot close " + temporary + ": " + std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::Error("Cannot replace " + path + ": " + std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (flushToDisk) {
    // The rename itself is durable only once the folder is flushed.
    std::string folder = std::filesystem::path(path).parent_path().string();
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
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
