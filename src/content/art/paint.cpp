/*
 * Stores a paint as one value whose kind decides how a point becomes a colour. The factories start
 * from a default Paint and set only the fields their kind reads. At turns the point into a
 * position t for Gradient to blend, or asks the solid colour or the function directly, and applies
 * the fade last.
 */
#include "content/art/paint.h"

#include <cmath>

namespace cub::art {

using eng::Color;
using eng::Vec2;

Paint::Paint(Color c) : solid_(c) {}

Paint Paint::Linear(Vec2 a, Vec2 b, std::initializer_list<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.a_ = a;
  p.b_ = b;
  p.stops_ = stops;
  return p;
}

Paint Paint::Radial(Vec2 centre, float rx, float ry, std::initializer_list<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.a_ = centre;
  p.rx_ = rx;
  p.ry_ = ry;
  p.stops_ = stops;
  return p;
}

Paint Paint::Conic(Vec2 centre, float startDegrees, std::initializer_list<Stop> stops) {
  Paint p;
  p.kind_ = Kind::Conic;
  p.a_ = centre;
  p.start_ = startDegrees;
  p.stops_ = stops;
  return p;
}

Paint Paint::Custom(Fn fn) {
  Paint p;
  p.kind_ = Kind::Custom;
  p.fn_ = std::move(fn);
  return p;
}

Paint Paint::Faded(float a) const {
  Paint p = *this;
  // Multiplies, so fading by 0.5 twice leaves 0.25.
  p.fade_ *= a;
  return p;
}

Color Paint::Gradient(float t) const {
  if (stops_.empty()) return solid_;
  if (t <= stops_.front().t) return stops_.front().c;
  if (t >= stops_.back().t) return stops_.back().c;
  // Stops must be in ascending t, as the first one at or past t ends the search. Two stops at the
  // same t make a hard edge.
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    const Stop &s0 = stops_[i - 1], &s1 = stops_[i];
    if (t > s1.t) continue;
    float f = s1.t > s0.t ? (t - s0.t) / (s1.t - s0.t) : 1.f;
    // Blend premultiplied so that a stop fading to clear does not pull in its hidden colour.
    float a = s0.c.a + (s1.c.a - s0.c.a) * f;
    if (a <= 1e-6f) return {s1.c.r, s1.c.g, s1.c.b, 0};
    // Opaque white to clear black at f 0.5: a is 0.5 and the channel 0.5 / 0.5 = 1, still white.
    auto mix = [&](float c0, float c1) { return (c0 * s0.c.a * (1 - f) + c1 * s1.c.a * f) / a; };
    return {mix(s0.c.r, s1.c.r), mix(s0.c.g, s1.c.g), mix(s0.c.b, s1.c.b), a};
  }
  return stops_.back().c;
}

Color Paint::At(Vec2 p) const {
  Color c;
  switch (kind_) {
    case Kind::Solid: c = solid_; break;
    case Kind::Linear: {
      Vec2 ab = b_ - a_;
      float len2 = ab.SqrLength();
      // A line of zero length has no direction, so it takes the first stop's colour.
      c = Gradient(len2 > 0 ? Vec2::Dot(p - a_, ab) / len2 : 0.f);
      break;
    }
    case Kind::Radial: c = Gradient(Vec2{(p.x - a_.x) / rx_, (p.y - a_.y) / ry_}.Length()); break;
    case Kind::Conic: {
      float deg = std::atan2(p.y - a_.y, p.x - a_.x) * eng::mathf::kRad2Deg - start_;
      deg = std::fmod(deg, 360.f);
      // fmod keeps the sign: a start of 90 and an angle of 0 give -90, then 270, so t is 0.75.
      if (deg < 0) deg += 360.f;
      c = Gradient(deg / 360.f);
      break;
    }
    case Kind::Custom: c = fn_(p); break;
  }
  c.a *= fade_;
  return c;
}

Color Shade(Color c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  // f 1.15 moves each channel 15% of the way to white; from 2 up the result is plain white.
  float t = std::min(f - 1, 1.f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace cub::art
