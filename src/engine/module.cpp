/*
 * Looks up a symbol in a shared library that lies in the program's own folder.
 */
#include "engine/module.h"

#include <dlfcn.h>

#include <filesystem>

#include "engine/log.h"

namespace torvane {

void* FindModuleSymbol(const std::string& file, const char* symbol) {
  std::error_code error;
  // Starts from the running program's path, so the working directory does not matter.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string path = (program.parent_path() / file).string();
  // Loading a module again returns the same handle.
  void* module = error ? nullptr : ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    Log::Error("Cannot load the module " + path + ": " + (error ? error.message() : ::dlerror()));
    return nullptr;
  }
  void* entry = ::dlsym(module, symbol);
  if (!entry) Log::Error("The module " + path + " has no " + symbol);
  return entry;
}

}  // namespace torvane
