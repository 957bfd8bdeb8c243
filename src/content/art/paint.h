#pragma once
// What fills a shape: a flat colour, a linear, radial or conic gradient, or a colour function
// (for noise textures). Colours are straight (not premultiplied) and gradients blend them
// premultiplied, so a fade to transparent does not darken.
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/core/math.h"

namespace cub::art {

/// One gradient stop: position 0..1 and colour.
struct Stop {
  float t = 0;
  eng::Color c;
};

class Paint {
 public:
  using Fn = std::function<eng::Color(eng::Vec2)>;
  /// A flat colour (the default: opaque white).
  Paint(eng::Color c = eng::Color::White());  // NOLINT: a colour is a paint
  /// Gradient along the line from a (t = 0) to b (t = 1), clamped at both ends.
  static Paint Linear(eng::Vec2 a, eng::Vec2 b, std::initializer_list<Stop> stops);
  /// Gradient by distance from `centre`: t = 0 there, t = 1 at radii (rx, ry).
  static Paint Radial(eng::Vec2 centre, float rx, float ry, std::initializer_list<Stop> stops);
  static Paint Radial(eng::Vec2 centre, float r, std::initializer_list<Stop> stops) {
    return Radial(centre, r, r, stops);
  }
  /// Gradient by angle about `centre`: t = 0 at `startDegrees`, going clockwise round to 1.
  static Paint Conic(eng::Vec2 centre, float startDegrees, std::initializer_list<Stop> stops);
  /// Any colour per point (in the shape's space).
  static Paint Custom(Fn fn);

  eng::Color At(eng::Vec2 p) const;
  /// The same paint with every colour's opacity multiplied by `a`.
  Paint Faded(float a) const;

 private:
  enum class Kind { Solid, Linear, Radial, Conic, Custom };
  eng::Color Gradient(float t) const;

  Kind kind_ = Kind::Solid;
  eng::Color solid_;
  std::vector<Stop> stops_;
  eng::Vec2 a_, b_;
  float rx_ = 1, ry_ = 1, start_ = 0;
  float fade_ = 1;
  Fn fn_;
};

/// A colour scaled towards black (f < 1) or white (f > 1) keeping its opacity.
eng::Color Shade(eng::Color c, float f);
/// The colour with another opacity.
eng::Color WithAlpha(eng::Color c, float a);

}  // namespace cub::art
