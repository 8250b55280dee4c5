#include "engine/sdl/sdl_png_file.h"

#include <SDL.h>

#ifdef TORVANE_SDL_IMAGE_ON_DEMAND
#include <dlfcn.h>
#else
#include <SDL_image.h>
#endif

namespace torvane {

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
#ifdef TORVANE_SDL_IMAGE_ON_DEMAND
  using SavePng = int (*)(SDL_Surface*, const char*);
  static std::string openError;
  static const SavePng save = []() -> SavePng {
    void* image = ::dlopen(TORVANE_SDL_IMAGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void* found = image ? ::dlsym(image, "IMG_SavePNG") : nullptr;
    if (!found) openError = std::string("cannot open " TORVANE_SDL_IMAGE_LIBRARY ": ") + ::dlerror();
    return reinterpret_cast<SavePng>(found);
  }();
  if (!save) {
    error = openError;
    return false;
  }
#else
  const auto save = IMG_SavePNG;
#endif
  if (save(surface, path.c_str()) == 0) return true;
  error = SDL_GetError();  // where SDL_image leaves it
  return false;
}

}  // namespace torvane
