#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace torvane {

// Writes the whole file through a temporary in the same folder, flushed to disk and
// renamed over the old one, so a crash at any moment leaves the old or the new file.
// The file is created readable by the user only. Returns false (and logs) on failure.
bool AtomicWriteFile(const std::string& path, const std::string& bytes, bool flushToDisk = true);
// Makes a file already in place durable, with its name in its folder: false when it cannot be
// opened or flushed.
bool FlushFileToDisk(const std::string& path);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Creates the folder and any missing parents; the folders it creates are readable by the user
// only, and folders that already exist keep their mode.
bool EnsureDirectory(const std::string& path);
// Keeps a file that only grows under maxBytes: when the file and incomingBytes more would be
// larger, the file becomes path + ".1" (replacing the older copy) and the next write starts a
// new one. True when it rotated.
bool RotateWhenOver(const std::string& path, size_t maxBytes, size_t incomingBytes);

}  // namespace torvane
