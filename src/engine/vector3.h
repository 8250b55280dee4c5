/*
 * Supplies plain float value types for 2D and 3D positions and directions, with arithmetic that
 * returns new values. The longer operations build on the short ones: distance and tolerance checks
 * go through subtraction and squared length, and the spherical blend uses Dot, Cross and Lerp.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace torvane {

struct Vector2 {
  float X = 0, Y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : X(x), Y(y) {}
  constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
  constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(X * X + Y * Y); }
};

struct Vector3 {
  float X = 0, Y = 0, Z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : X(x), Y(y), Z(z) {}
  constexpr Vector3 operator+(Vector3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
  constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
  constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
  constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
  Vector3& operator+=(Vector3 o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
  Vector3& operator-=(Vector3 o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Leaves out the square root, so comparisons use a squared limit.
  float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  // Does not clamp t: from 2 to 6 at t = 1.5 a component gives 8.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
  // Order matters: swapping a and b flips the sign of the result.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
  }
  // Turns a towards b through the angle between them times t and blends the lengths linearly;
  // t is not clamped, so past 1 it turns on beyond b.
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  // Equal within the engine's tolerance: squared distance below 9.99999944e-11.
  static bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
  constexpr Vector2 XY() const { return {X, Y}; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

inline Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.Magnitude(), lengthB = b.Magnitude();
  // A vector this short has no usable direction, and the divisions below would blow up.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Lerp(a, b, t);
  const Vector3 from = a * (1 / lengthA), to = b * (1 / lengthB);
  // Rounding can push the product just past 1, where acos gives NaN.
  const float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
  // What is left of b's direction once the part along a is removed; its length is the sine of the
  // angle.
  Vector3 side = to - from * cosine;
  if (side.SqrMagnitude() < 1e-12f) {
    // Same direction: there is nothing to turn through, so only the length changes.
    if (cosine > 0) return from * (lengthA + (lengthB - lengthA) * t);
    // Opposite: any axis square to a will do.
    side = Cross(from, std::abs(from.X) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
  }
  side = side * (1 / side.Magnitude());
  const float angle = std::acos(cosine) * t;
  // For a = (1, 0, 0), b = (0, 3, 0) and t = 0.5 the angle is 45 degrees and the length 2, giving
  // about (1.41, 1.41, 0).
  return (from * std::cos(angle) + side * std::sin(angle)) * (lengthA + (lengthB - lengthA) * t);
}

}  // namespace torvane
