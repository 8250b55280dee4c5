/*
 * A small RGBA value type, opaque white by default, whose helpers return new colours and can run
 * at compile time. Channels are stored as given, without clamping.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace torvane {

// Linear RGBA, each channel 0..1.
struct Color {
  float R = 1, G = 1, B = 1, A = 1;
  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1) : R(r), G(g), B(b), A(a) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float a) const { return {R, G, B, a}; }
  // A t outside 0..1 extrapolates and can leave the channel range.
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
  }
  // Dividing by 255 maps the full byte range onto 0..1: 51 becomes 0.2.
  static constexpr Color FromRgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

}  // namespace torvane
