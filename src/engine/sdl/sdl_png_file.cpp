#include "engine/sdl/sdl_png_file.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

#include "engine/file_util.h"

#ifdef TORVANE_SDL_IMAGE_ON_DEMAND
#include <dlfcn.h>
#else
#include <SDL_image.h>
#endif

namespace torvane {
namespace {

// An SDL stream that appends to a string: the picture is encoded in memory and written to its
// file in one piece, where every error of the write is seen.
std::string& Bytes(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL MemorySize(SDL_RWops* rw) { return static_cast<Sint64>(Bytes(rw).size()); }

Sint64 SDLCALL MemorySeek(SDL_RWops* rw, Sint64 offset, int whence) {
  // The encoder only ever asks where it is.
  if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return static_cast<Sint64>(Bytes(rw).size());
  return SDL_SetError("the picture is written in order");
}

size_t SDLCALL MemoryRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SDLCALL MemoryWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Bytes(rw).append(static_cast<const char*>(data), size * count);
  return count;
}

int SDLCALL MemoryClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error) {
#ifdef TORVANE_SDL_IMAGE_ON_DEMAND
  using SavePng = int (*)(SDL_Surface*, SDL_RWops*, int);
  static std::string openError;
  static const SavePng save = []() -> SavePng {
    void* image = ::dlopen(TORVANE_SDL_IMAGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    void* found = image ? ::dlsym(image, "IMG_SavePNG_RW") : nullptr;
    if (!found) openError = std::string("cannot open " TORVANE_SDL_IMAGE_LIBRARY ": ") + ::dlerror();
    return reinterpret_cast<SavePng>(found);
  }();
  if (!save) {
    error = openError;
    return false;
  }
#else
  const auto save = IMG_SavePNG_RW;
#endif
  std::string bytes;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->size = MemorySize;
  stream->seek = MemorySeek;
  stream->read = MemoryRead;
  stream->write = MemoryWrite;
  stream->close = MemoryClose;
  stream->hidden.unknown.data1 = &bytes;
  if (save(surface, stream, 1) != 0) {
    error = SDL_GetError();  // where SDL_image leaves it
    return false;
  }
  // Through a temporary beside it and a rename: a failed write (a full disk) leaves no half
  // picture, and an older picture of that name as it was. The user's umask gives the mode.
  if (!AtomicWriteFile(path, bytes, true, 0666)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace torvane
