#include "engine/module.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/log.h"

namespace torvane {

const void* LoadModuleTable(const void* (*linked)(), const std::string& file, const char* symbol) {
  if (linked) return linked();
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string path = (program.parent_path() / file).string();
  void* module = error ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    Log::Error("Cannot load the module " + path + ": " + (error ? error.message() : ::dlerror()));
    return nullptr;
  }
  auto table = reinterpret_cast<const void* (*)()>(::dlsym(module, symbol));
  if (!table) {
    Log::Error("The module " + path + " has no " + symbol);
    return nullptr;
  }
  return table();
}

}  // namespace torvane
