#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A new empty folder under the temporary directory, named after the benchmark: two runs at
// once (two worktrees, say) must not delete each other's files.
inline std::string FreshTempFolder(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}
