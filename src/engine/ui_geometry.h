#pragma once

#include <algorithm>
#include <cmath>

#include "engine/vector3.h"

namespace torvane {

// An axis-aligned rectangle given by its lower-left corner and size (y up).
struct Rect {
  float X = 0, Y = 0, Width = 0, Height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.X, min.Y, max.X - min.X, max.Y - min.Y}; }

  constexpr float XMax() const { return X + Width; }
  constexpr float YMax() const { return Y + Height; }
  constexpr Vector2 Min() const { return {X, Y}; }
  constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
  constexpr Vector2 Size() const { return {Width, Height}; }
  constexpr Vector2 Center() const { return {X + Width / 2, Y + Height / 2}; }
  constexpr bool operator==(const Rect&) const = default;

  // The lower and left edges are inside, the upper and right ones are not.
  constexpr bool Contains(Vector2 p) const { return p.X >= X && p.X < XMax() && p.Y >= Y && p.Y < YMax(); }
  // Rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& o) const { return X < o.XMax() && o.X < XMax() && Y < o.YMax() && o.Y < YMax(); }
  // Empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    float x0 = std::max(X, o.X), y0 = std::max(Y, o.Y);
    float x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

// A 2D affine map: x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Affine2 {
  float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
  // A direction or offset: the translation is left out.
  constexpr Vector2 ApplyVector(Vector2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }

  // this after other: (this * other).Apply(p) == this.Apply(other.Apply(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
            B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
  }

  static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.X, t.Y}; }
  static constexpr Affine2 Scale(Vector2 s) { return {s.X, 0, 0, s.Y, 0, 0}; }
  static Affine2 Rotation(float degrees) {
    if (degrees == 0) return {1, 0, -0.0f, 1, 0, 0};  // as below, without the calls: most things never turn
    float r = degrees * 3.14159265358979323846f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c, s, -s, c, 0, 0};
  }
  // Translation, then rotation (degrees, counter-clockwise), then scale: T * R * S.
  static Affine2 Compose(Vector2 translation, float degrees, Vector2 scale) {
    Affine2 m = Rotation(degrees) * Scale(scale);
    m.Tx = translation.X;
    m.Ty = translation.Y;
    return m;
  }
  // An object's frame in its parent's plane from its local values (Euler degrees): turns about
  // X or Y (a card flip, a showcase spin) show as a squeeze of the other axis.
  static Affine2 Frame(Vector2 translation, const Vector3& eulerDegrees, const Vector3& scale) {
    auto cosDegrees = [](float degrees) {
      return degrees == 0 ? 1.0f : std::cos(degrees * 3.14159265358979323846f / 180.0f);
    };
    return Compose(translation, eulerDegrees.Z,
                   {scale.X * cosDegrees(eulerDegrees.Y), scale.Y * cosDegrees(eulerDegrees.X)});
  }

  constexpr float Determinant() const { return A * D - B * C; }
  // False (and this left unchanged) when the map squashes everything onto a line.
  bool TryInvert(Affine2& out) const {
    float det = Determinant();
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    out.A = D * inv;
    out.B = -B * inv;
    out.C = -C * inv;
    out.D = A * inv;
    out.Tx = -(out.A * Tx + out.C * Ty);
    out.Ty = -(out.B * Tx + out.D * Ty);
    return true;
  }

  // The axis-aligned box around the image of r.
  Rect Bounds(const Rect& r) const {
    Vector2 p[4] = {Apply(r.Min()), Apply({r.XMax(), r.Y}), Apply(r.Max()), Apply({r.X, r.YMax()})};
    Vector2 lo = p[0], hi = p[0];
    for (const Vector2& q : p) {
      lo = {std::min(lo.X, q.X), std::min(lo.Y, q.Y)};
      hi = {std::max(hi.X, q.X), std::max(hi.Y, q.Y)};
    }
    return Rect::FromMinMax(lo, hi);
  }
};

}  // namespace torvane
