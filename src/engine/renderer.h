#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/renderer_bitmap.h"
#include "engine/ui_geometry.h"
#include "engine/vector3.h"

namespace torvane {

// The size of the drawing area in pixels. Game-facing screen positions (pointer
// positions, camera conversions, canvas layout) count from the lower-left corner with y
// up; only the Renderer interface below works in raster pixels (top-left, y down).
class Screen {
 public:
  static int Width() { return width; }
  static int Height() { return height; }
  // Set by the back end whenever the window changes size (tests set it directly).
  static void SetSize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
  }
  // Between raster pixels and screen positions: the same flip both ways.
  static Vector2 FlipY(Vector2 p) { return {p.X, static_cast<float>(height) - p.Y}; }

 private:
  static inline int width = 540;
  static inline int height = 960;
};

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct TextStyle {
  float SizePixels = 16;
  Color Tint = Color::White();
  TextAlignment Alignment = TextAlignment::Center;
  // Break lines at the box width; otherwise one line per '\n'.
  bool Wrap = true;
};

// One corner of a triangle: raster position, colour multiplied into the sprite, and the
// sprite coordinate (0, 0 top-left to 1, 1 bottom-right).
struct RenderVertex {
  Vector2 Position;
  Color Tint = Color::White();
  Vector2 Uv;
};

// Raster pixels (top-left origin, y down).
struct PixelRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

// What the engine draws with. Every call between BeginFrame and EndFrame draws on top
// of the previous ones. Implementations: NullRenderer (headless, tests) and the SDL one
// (a window, or an image in memory for render-to-image).
class Renderer {
 public:
  virtual ~Renderer() = default;

  // The drawing area in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual void BeginFrame(Color clearColor) = 0;
  // Triangles in raster pixels; without a sprite they are filled with the vertex colours.
  // The spans are read during the call only.
  virtual void DrawTriangles(const Sprite* sprite, std::span<const RenderVertex> vertices,
                             std::span<const int> indices) = 0;
  // Plain text (no markup is interpreted) placed in box (raster pixels) by the style's
  // alignment; text is never rotated.
  virtual void DrawText(std::string_view text, const TextStyle& style, const Rect& box) = 0;
  // The pixel size of text set on one line at this size. Renderers without a font (headless)
  // answer with an estimate: a box of 0.6 by 1.2 sizes per character.
  virtual Vector2 MeasureText(std::string_view text, float sizePixels) {
    int characters = 0;
    for (char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return {characters * 0.6f * sizePixels, 1.2f * sizePixels};
  }
  // Limits the following draws to clip; nullptr draws everywhere again.
  virtual void SetClip(const PixelRect* clip) = 0;
  // Writes what has been drawn since BeginFrame as a PNG file; call it before EndFrame.
  // False (logged) when the renderer has no pixels or the file cannot be written.
  virtual bool SavePng(const std::string& path) = 0;
  // Shows the frame (a window presents it, waiting for vsync when enabled).
  virtual void EndFrame() = 0;
};

}  // namespace torvane
