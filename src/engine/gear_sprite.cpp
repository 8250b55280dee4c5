#include "engine/gear_sprite.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;

float Fraction(float v) { return v - std::floor(v); }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// 1 on a tooth, 0 in a gap, sloped flanks between; phase 0 is a tooth's middle.
float ToothProfile(float phase) {
  constexpr float flank = 0.12f, top = 0.33f;
  float u = Fraction(phase + (2 * flank + top) / 2);
  if (u < flank) return u / flank;
  if (u < flank + top) return 1;
  if (u < 2 * flank + top) return 1 - (u - flank - top) / flank;
  return 0;
}

// Brightness factor of the surface pattern at picture coordinates (0..1) with offset.
float PatternAt(GearPattern pattern, float u, float v, Vector2 offset) {
  u += offset.X;
  v += offset.Y;
  switch (pattern) {
    case GearPattern::Plain:
      return 1;
    case GearPattern::Stripes:
      return Fraction((u + v) * 6) < 0.5f ? 1.0f : 0.8f;
    case GearPattern::Checker:
      return (static_cast<int>(std::floor(u * 6)) + static_cast<int>(std::floor(v * 6))) % 2 == 0 ? 1.0f : 0.82f;
    case GearPattern::Dots: {
      float du = Fraction(u * 7) - 0.5f, dv = Fraction(v * 7) - 0.5f;
      return du * du + dv * dv < 0.09f ? 0.78f : 1.0f;
    }
    case GearPattern::Rings: {
      float du = u - 0.5f, dv = v - 0.5f;
      return Fraction(std::sqrt(du * du + dv * dv) * 9) < 0.5f ? 1.0f : 0.84f;
    }
    case GearPattern::Waves:
      return 0.9f + 0.1f * std::sin((u * 5 + 0.4f * std::sin(v * 2 * Pi * 3)) * 2 * Pi);
  }
  return 1;
}

struct Sample {
  float Coverage;
  float Grey;
  bool OnHub;
};

// One sample of the wheel at a point relative to its centre, in units of the radius.
Sample WheelAt(float x, float y, int teeth, float root, float pixel) {
  float d = std::sqrt(x * x + y * y);
  // A dark outline along the rim keeps the gear readable on any background; a groove
  // inside the teeth and a raised hub give it depth.
  float outline = std::max(pixel * 1.5f, 0.03f);
  float coverage = 1;
  // The angle (the costly part) matters only near the teeth: a pixel's margin either side
  // leaves the body fully covered, outside the outline, and the corners empty.
  if (d >= root - outline - pixel) {
    if (d > GearSprite::TipRadius + pixel) return {0, 0, false};
    float angle = std::atan2(y, x);
    float edge = root + (GearSprite::TipRadius - root) * ToothProfile(angle / (2 * Pi) * teeth);
    coverage = Clamp01((edge - d) / pixel + 0.5f);
    if (coverage <= 0) return {0, 0, false};
    if (edge - d < outline) return {coverage, 0.55f, false};
  }
  float grey = 0.93f;
  bool onHub = false;
  if (std::fabs(d - root * 0.82f) < 0.025f) {
    grey = 0.72f;
  } else if (d < GearSprite::HubRadius) {
    onHub = true;
    grey = GearSprite::HubRadius - d < outline ? 0.7f : 1.0f;
  }
  return {coverage, grey, onHub};
}

}  // namespace

float GearSprite::RootRadius(int toothCount) {
  int teeth = std::max(3, toothCount);
  // Deep teeth on small counts, shallower ones as they crowd.
  float depth = std::clamp(2 * Pi * TipRadius / teeth * 0.45f, 0.07f, 0.2f);
  return TipRadius - depth;
}

Bitmap GearSprite::Draw(const GearLook& look, int sizePixels, bool bakeTint) {
  int size = std::max(8, sizePixels);
  int teeth = std::max(3, look.ToothCount);
  float root = RootRadius(teeth);
  float half = size / 2.0f;
  float pixel = 1.0f / half;
  Bitmap bitmap(size, size);
  // Four samples per pixel smooth the flanks, where the radial softening alone is thin.
  const float offsets[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float coverage = 0, grey = 0;
      bool onHub = true;
      for (const auto& o : offsets) {
        float x = (px + o[0] - half) / half;
        float y = (half - (py + o[1])) / half;  // up is +y, as in the world
        Sample s = WheelAt(x, y, teeth, root, pixel);
        coverage += s.Coverage;
        grey += s.Grey * s.Coverage;
        onHub = onHub && s.OnHub;
      }
      if (coverage <= 0) continue;
      grey /= coverage;
      // The hub stays plain so that the label reads well on every look.
      if (!onHub) grey *= PatternAt(look.Pattern, (px + 0.5f) / size, (py + 0.5f) / size, look.PatternOffset);
      Color c(grey, grey, grey, coverage / 4);
      if (bakeTint) c = {grey * look.Tint.R, grey * look.Tint.G, grey * look.Tint.B, c.A * look.Tint.A};
      bitmap.SetPixel(px, py, c);
    }
  }
  return bitmap;
}

namespace {

using LookKey = std::tuple<int, int, int, int, int>;

LookKey KeyOf(const GearLook& look, int sizePixels) {
  // Offsets are kept to a 1/64 tile: finer steps do not show.
  auto quantize = [](float v) { return static_cast<int>(std::lround(Fraction(v) * 64)) % 64; };
  return {std::max(3, look.ToothCount), static_cast<int>(look.Pattern), quantize(look.PatternOffset.X),
          quantize(look.PatternOffset.Y), sizePixels};
}

// Main thread only.
std::map<LookKey, SpritePtr>& Cache() {
  static std::map<LookKey, SpritePtr> cache;
  return cache;
}

}  // namespace

SpritePtr GearSprite::Get(const GearLook& look, int sizePixels) {
  const LookKey key = KeyOf(look, sizePixels);
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  const int size = std::max(8, sizePixels);
  SpritePtr sprite = Sprite::DrawnAhead(size, size, [look, sizePixels] { return Draw(look, sizePixels); });
  cache.emplace(key, sprite);
  return sprite;
}

void GearSprite::Prepare(const GearLook& look, int sizePixels) { Get(look, sizePixels); }

void GearSprite::DrawWithLabel(Renderer& renderer, const GearLook& look, const std::string& label, const Rect& box) {
  SpritePtr sprite = Get(look, static_cast<int>(std::clamp(std::max(box.Width, box.Height), 32.0f, 1024.0f)));
  RenderVertex vertices[4] = {{{box.X, box.Y}, look.Tint, {0, 0}},
                              {{box.XMax(), box.Y}, look.Tint, {1, 0}},
                              {{box.XMax(), box.YMax()}, look.Tint, {1, 1}},
                              {{box.X, box.YMax()}, look.Tint, {0, 1}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  renderer.DrawTriangles(sprite.get(), vertices, indices);
  if (label.empty()) return;
  TextStyle style;
  style.SizePixels = box.Height * 0.28f;
  style.Wrap = false;
  // A dark copy under the white text keeps the number readable on light gears.
  float shadow = std::max(1.0f, box.Height * 0.006f);
  style.Tint = Color(0, 0, 0, 0.45f);
  renderer.DrawText(label, style, {box.X + shadow, box.Y + shadow, box.Width, box.Height});
  style.Tint = Color::White();
  renderer.DrawText(label, style, box);
}

}  // namespace torvane
