#pragma once
// Shapes for the software painter, described by signed distance: negative inside, positive
// outside, in pixels of the shape's own space. Coverage anti-aliasing and soft shadows both come
// from the distance, so every shape gets smooth edges for free.
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace cub::art {

/// An axis-aligned box in shape space (x0 <= x1, y0 <= y1), y down like the pictures.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  Box United(const Box& o) const;
};

/// A shape: its distance function and a box that holds every point with distance <= 0.
class Shape {
 public:
  using Distance = std::function<float(eng::Vec2)>;
  Shape(Distance distance, Box bounds) : distance_(std::move(distance)), bounds_(bounds) {}
  float At(eng::Vec2 p) const { return distance_(p); }
  const Box& Bounds() const { return bounds_; }

 private:
  Distance distance_;
  Box bounds_;
};

Shape Circle(eng::Vec2 centre, float radius);
/// Ellipse with radii rx, ry, turned by `degrees` about its centre.
Shape Ellipse(eng::Vec2 centre, float rx, float ry, float degrees = 0);
/// Rectangle from (x0, y0) to (x1, y1) with corners rounded by `radius`.
Shape RoundRect(float x0, float y0, float x1, float y1, float radius);
/// Closed polygon through the points (either winding); self-intersection uses even-odd.
Shape Polygon(std::vector<eng::Vec2> points);
/// A segment from a to b thickened by radius r (a stroke with round caps).
Shape Capsule(eng::Vec2 a, eng::Vec2 b, float r);
/// A segment whose thickness goes from ra at a to rb at b.
Shape TaperedCapsule(eng::Vec2 a, eng::Vec2 b, float ra, float rb);
/// A star with `points` tips between radii `inner` and `outer`, first tip straight up, its
/// corners rounded by `round` pixels.
Shape Star(eng::Vec2 centre, float outer, float inner, int points, float round = 0);
/// A quadratic curve from a through control c to b, thickened by r (sampled, for stems/cracks).
Shape Curve(eng::Vec2 a, eng::Vec2 c, eng::Vec2 b, float r, int segments = 12);

Shape Union(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
/// a without b.
Shape Subtract(Shape a, Shape b);
/// Grows (d > 0) or shrinks (d < 0) a shape by d pixels; growing rounds corners.
Shape Grow(Shape s, float d);
/// The band of `width` pixels centred on the shape's edge (for outlines and rings).
Shape Outline(Shape s, float width);
/// The shape turned by `degrees` about `pivot` (clockwise on screen, y down).
Shape Rotate(Shape s, eng::Vec2 pivot, float degrees);
/// The shape moved by `offset`.
Shape Translate(Shape s, eng::Vec2 offset);
/// The shape mirrored about the vertical line x = axis.
Shape MirrorX(Shape s, float axis);

}  // namespace cub::art
