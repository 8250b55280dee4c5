#pragma once

#include <optional>
#include <string>

namespace torvane {

// Writes the whole file through a temporary in the same folder, flushed to disk and
// renamed over the old one, so a crash at any moment leaves the old or the new file.
// The file is created readable by the user only. Returns false (and logs) on failure.
bool AtomicWriteFile(const std::string& path, const std::string& bytes, bool flushToDisk = true);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Creates the folder and its parents, readable by the user only.
bool EnsureDirectory(const std::string& path);

}  // namespace torvane
