#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/color.h"
#include "engine/made_once.h"

namespace torvane {

// Pixels in memory: 8-bit RGBA with straight (not premultiplied) alpha, rows from top
// to bottom. Everything the game draws from pixels (gear sprites, particle dots) is
// generated into one of these by code.
class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::Clear());

  int Width() const { return width; }
  int Height() const { return height; }
  bool Empty() const { return width == 0 || height == 0; }

  // Out-of-range coordinates read as clear and are not written.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  // Valid while the bitmap lives.
  const uint8_t* Data() const { return bytes.data(); }
  uint8_t* Data() { return bytes.data(); }

 private:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;
};

// Pixels made once, by whoever needs them first: a worker ahead of need or the first reader
// (see MadeOnce). Thread-safe.
class LaterBitmap {
 public:
  explicit LaterBitmap(std::function<Bitmap()> draw)
      : made([this, draw = std::move(draw)] { bitmap = draw(); }) {}

  const Bitmap& Get() {
    made.Wait();
    return bitmap;
  }
  void MakeAhead() { made.MakeAhead(); }

 private:
  Bitmap bitmap;  // written once, by the maker, before anyone reads it
  MadeOnce made;
};

// A bitmap the renderers keep a texture of. Sprites are shared and immutable; a
// renderer drops a texture it has not drawn for a while. A sprite may have its size now
// and its pixels later (a LaterBitmap): only what reads the pixels waits for them.
class Sprite {
 public:
  explicit Sprite(Bitmap bitmap);
  Sprite(int width, int height, std::shared_ptr<LaterBitmap> pixels);
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const Bitmap& GetBitmap() const { return later ? later->Get() : bitmap; }
  int Width() const { return width; }
  int Height() const { return height; }
  // Unique for the run; renderers key their textures by it.
  uint64_t Id() const { return id; }

  // A sprite of that size at once, its pixels drawn by draw on a worker (or by the first
  // to read them, if no worker has begun). draw must not touch the game. Thread-safe.
  static std::shared_ptr<const Sprite> DrawnAhead(int width, int height, std::function<Bitmap()> draw);

  // A white disc with a soft edge, for particles and round markers.
  static std::shared_ptr<const Sprite> SoftCircle();

 private:
  Bitmap bitmap;
  std::shared_ptr<LaterBitmap> later;
  int width;
  int height;
  uint64_t id;
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline SpritePtr MakeSprite(Bitmap bitmap) { return std::make_shared<const Sprite>(std::move(bitmap)); }

}  // namespace torvane
