#include "platform/data_folder.h"

#include <cstdlib>

#include "engine/file_util.h"

namespace torvane {
namespace {
std::string folder;

std::string DefaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/torvane";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/torvane";
  return "./torvane-data";
}
}  // namespace

void DataFolder::Configure(const std::string& overridePath) {
  folder = overridePath.empty() ? DefaultFolder() : overridePath;
}

bool DataFolder::Ensure() { return EnsureDirectory(Path()); }

const std::string& DataFolder::Path() {
  if (folder.empty()) Configure();
  return folder;
}

std::string DataFolder::File(const std::string& name) { return Path() + "/" + name; }

}  // namespace torvane
