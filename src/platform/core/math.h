/*
 * Float arithmetic for positions, colours and angles, nearly all of it returning new values; only
 * the compound assignments change their left side. Vec2 and Vec3 convert to each other implicitly,
 * so 2D and 3D code can be mixed, at the cost of z. Angles are passed and returned in degrees and
 * turned into radians only around the trigonometric calls. No Lerp here clamps t, so a caller that
 * needs to stay between the ends applies mathf::Clamp01 first.
 */
#pragma once
// Small value types shared by every layer: vectors, colours, rectangles, angles.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison per component; results that may differ by rounding need a tolerance such as
  // mathf::Approximately.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root when only comparing: a length below 5 is the same test as SqrLength() <
  // 25.
  constexpr float SqrLength() const { return x * x + y * y; }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec2 Normalized() const { float l = Length(); return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{}; }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  /// Unsigned angle between two vectors in degrees, 0 to 180.
  static float Angle(Vec2 a, Vec2 b) {
    // One square root of the product equals the product of both lengths. For (1, 0) and (0, 2) it
    // is sqrt(1 * 4) = 2, the dot product is 0, and the angle is 90.
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    // A zero vector has no direction; returning 0 also avoids dividing by zero.
    if (d < 1e-15f) return 0;
    // Rounding can push the cosine of near-parallel vectors just past 1 or -1, where acos returns
    // NaN, hence the clamp.
    return std::acos(std::clamp(Dot(a, b) / d, -1.f, 1.f)) * 180.f / std::numbers::pi_v<float>;
  }
  // A t outside 0..1 extrapolates: 1.5 lands half the distance beyond b.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the common engines
  // Drops z, so a Vec3 that passes through a Vec2 comes back with z = 0.
  constexpr operator Vec2() const { return {x, y}; }  // NOLINT
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

/// Linear RGBA colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  /// From 0xRRGGBB and an opacity.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    // Bits above the lower 24 are ignored. 0xFF8000 gives r = 1, g = 128 / 255 (about 0.502) and b
    // = 0.
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // White with zero alpha rather than black, so a Lerp between this and White() changes only the
  // opacity.
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

/// Axis-aligned rectangle: x, y of its lower-left corner (or upper-left in screen pixels).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on an edge shared by two rectangles is in both. A
  // negative width or height contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {
inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.f;
inline constexpr float kRad2Deg = 180.f / std::numbers::pi_v<float>;
// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// Rotates v anticlockwise by deg degrees (y-up).
inline Vec2 Rotate(Vec2 v, float deg) {
  // Rotating (1, 0) by 90 gives c near 0 and s = 1, so the result is about (0, 1).
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
inline bool Approximately(float a, float b) {
  // The tolerance is 1e-6 for values up to 1 in size and grows with the larger one beyond that:
  // near 1000 it is about 0.001.
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace mathf

}  // namespace eng
