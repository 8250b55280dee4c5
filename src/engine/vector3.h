#pragma once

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
  float SqrMagnitude() const { return X * X + Y * Y + Z * Z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
  constexpr Vector2 XY() const { return {X, Y}; }
  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

}  // namespace torvane
