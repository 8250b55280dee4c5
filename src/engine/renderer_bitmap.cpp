/*
 * Stores colours as four bytes per pixel, row after row, and builds sprites either from a finished
 * bitmap or from pixels that a queued job draws later. Both sprite constructors take their id from
 * one atomic counter, so ids stay unique across threads.
 */
#include "engine/renderer_bitmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace torvane {
namespace {

// Clamped first because a byte would wrap: 1.2 would become 306 and end up as 50.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::atomic<uint64_t> nextSpriteId{1};

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width(std::max(0, width)),
      height(std::max(0, height)),
      bytes(static_cast<size_t>(this->width) * this->height * 4) {
  uint8_t px[4] = {ToByte(fill.R), ToByte(fill.G), ToByte(fill.B), ToByte(fill.A)};
  for (size_t i = 0; i < bytes.size(); i += 4) {
    bytes[i] = px[0];
    bytes[i + 1] = px[1];
    bytes[i + 2] = px[2];
    bytes[i + 3] = px[3];
  }
}

Color Bitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // In a bitmap 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
  return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
  p[0] = ToByte(color.R);
  p[1] = ToByte(color.G);
  p[2] = ToByte(color.B);
  p[3] = ToByte(color.A);
}

Sprite::Sprite(Bitmap pixels)
    : bitmap(std::move(pixels)), width(bitmap.Width()), height(bitmap.Height()), id(nextSpriteId.fetch_add(1)) {}

Sprite::Sprite(int width, int height, std::shared_ptr<LaterBitmap> pixels)
    : later(std::move(pixels)), width(width), height(height), id(nextSpriteId.fetch_add(1)) {}

SpritePtr Sprite::DrawnAhead(int width, int height, std::function<Bitmap()> draw) {
  auto pixels = std::make_shared<LaterBitmap>(std::move(draw));
  auto sprite = std::make_shared<const Sprite>(width, height, pixels);
  // The job shares ownership of the pixels, so they outlive a sprite dropped before a worker gets
  // to them.
  QueueAhead([pixels = std::move(pixels)] { pixels->MakeAhead(); });
  return sprite;
}

SpritePtr Sprite::SoftCircle() {
  static SpritePtr circle = [] {
    constexpr int size = 64;
    Bitmap img(size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // Measured from pixel centres, so the disc is symmetric: columns 31 and 32 lie at -0.5 and
        // 0.5.
        float dx = x + 0.5f - r, dy = y + 0.5f - r;
        float d = std::sqrt(dx * dx + dy * dy) / r;
        // Solid to 70% of the radius, then a smooth fall to nothing at the edge.
        float a = d <= 0.7f ? 1.0f : std::max(0.0f, 1.0f - (d - 0.7f) / 0.3f);
        // At 0.85 of the radius a is 0.5 and so is the alpha; at 0.925 a is 0.25 and the alpha
        // about 0.16.
        img.SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
      }
    }
    return MakeSprite(std::move(img));
  }();
  return circle;
}

}  // namespace torvane
