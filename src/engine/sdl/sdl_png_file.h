#pragma once

#include <string>

struct SDL_Surface;

namespace torvane {

// Writes the surface as a PNG file; false with the reason in `error` when it cannot. SDL_image
// is only for this: the game's SDL module opens it the first time a picture is saved, so that
// its decoders (TIFF, WebP, JPEG XL, ...) are not loaded with a window.
bool WritePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace torvane
