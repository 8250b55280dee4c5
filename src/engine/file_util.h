#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace torvane {

// Writes the whole file through a temporary in the same folder, flushed to disk and
// renamed over the old one, so a crash at any moment leaves the old or the new file.
// The file is created with mode (less the umask): by default readable by the user only.
// Returns false (and logs, with errno set) on failure; the temporary is then gone.
bool AtomicWriteFile(const std::string& path, const std::string& bytes, bool flushToDisk = true,
                     unsigned mode = 0600);
// Makes a file already in place durable, with its name in its folder: false when it cannot be
// opened or flushed.
bool FlushFileToDisk(const std::string& path);
// Far above any file the game reads whole; each caller names a cap that fits its file.
inline constexpr size_t DefaultMaxReadBytes = 16u << 20;
// The whole file, or nothing when it cannot be read, is a folder, a pipe or a socket (a pipe
// could keep the reader waiting), or holds more than maxBytes (a device such as /dev/zero never
// ends). tooLarge, when given, tells the last case apart.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t maxBytes = DefaultMaxReadBytes,
                                         bool* tooLarge = nullptr);
// Creates the folder and any missing parents; the folders it creates are readable by the user
// only, and folders that already exist keep their mode.
bool EnsureDirectory(const std::string& path);
// Keeps a file that only grows under maxBytes: when the file and incomingBytes more would be
// larger, the file becomes path + ".1" (replacing the older copy) and the next write starts a
// new one. True when it rotated.
bool RotateWhenOver(const std::string& path, size_t maxBytes, size_t incomingBytes);

}  // namespace torvane
