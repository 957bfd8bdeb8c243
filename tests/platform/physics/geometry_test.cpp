// The exact shape tests take shortcuts (bounding boxes, squared distances) before the square
// roots; the answers must be the exact test's own, above all at a hair from the edge, where a
// shortcut that is too bold would flip them. Every shape and point here is seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/detail/geometry.h"

namespace physics_test {
namespace {

using eng::ColliderShape;
using eng::ShapeKind;
using eng::Vec2;
using eng::physics_detail::CastRay;
using eng::physics_detail::CircleOverlapsShape;
using eng::physics_detail::DistanceToShape;

ColliderShape Circle(Vec2 c, float r) {
  ColliderShape s;
  s.kind = ShapeKind::Circle;
  s.center = c;
  s.radius = r;
  return s;
}

// A w x h box turned by deg degrees; mirrored lists its corners clockwise (a negative scale).
ColliderShape Box(Vec2 c, float w, float h, float deg, bool mirrored) {
  ColliderShape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  const float a = deg * 3.14159265f / 180;
  const Vec2 u{std::cos(a) * w / 2, std::sin(a) * w / 2}, v{-std::sin(a) * h / 2, std::cos(a) * h / 2};
  std::array<Vec2, 4> k{c - u - v, c + u - v, c + u + v, c - u + v};
  if (mirrored) std::swap(k[1], k[3]);
  s.corners = k;
  return s;
}

std::vector<ColliderShape> Shapes(std::mt19937& rng) {
  std::uniform_real_distribution<float> pos(-40, 40), size(0.001f, 3), turn(0, 360);
  std::vector<ColliderShape> out{Circle({0, 0}, 0.5f), Box({0, 0}, 1.25f, 0.85f, 0, false),
                                 Box({3.35f, -7.2f}, 1.25f, 0.85f, 0, true)};
  for (int i = 0; i < 60; ++i) {
    out.push_back(Circle({pos(rng), pos(rng)}, size(rng)));
    out.push_back(Box({pos(rng), pos(rng)}, size(rng), size(rng), i % 3 ? turn(rng) : 0.f, i % 2 == 0));
  }
  return out;
}

// Points around a shape: far, near, and at a hair inside and outside of its edge and of the
// edge grown by the radius a query would use.
std::vector<Vec2> PointsAround(const ColliderShape& s, float radius, std::mt19937& rng) {
  std::uniform_real_distribution<float> turn(0, 6.2831853f), spread(-6, 6);
  std::vector<Vec2> out;
  const float reach = (s.kind == ShapeKind::Circle ? s.radius : 1.6f) + radius;
  for (int i = 0; i < 40; ++i) out.push_back(s.center + Vec2{spread(rng), spread(rng)});
  for (float hair : {0.f, 1e-7f, -1e-7f, 1e-5f, -1e-5f, 1e-3f, -1e-3f}) {
    for (int i = 0; i < 12; ++i) {
      const float a = turn(rng);
      const Vec2 dir{std::cos(a), std::sin(a)};
      if (s.kind == ShapeKind::Circle) out.push_back(s.center + dir * (s.radius + radius + hair));
      // Walk in from outside along the direction until the exact distance is about radius.
      float lo = 0, hi = reach * 2;
      for (int k = 0; k < 60; ++k) {
        const float mid = (lo + hi) / 2;
        (DistanceToShape(s.center + dir * mid, s) > radius ? hi : lo) = mid;
      }
      out.push_back(s.center + dir * (hi + hair));
    }
  }
  for (const Vec2& c : s.corners) out.push_back(c);
  return out;
}

TEST(ShapeGeometry, OverlapShortcutsGiveTheExactAnswer) {
  std::mt19937 rng(20261224);
  int overlapping = 0, apart = 0;
  for (const ColliderShape& s : Shapes(rng))
    for (float radius : {0.f, 1e-6f, 0.1f, 0.45f, 0.8f, 2.5f})
      for (Vec2 p : PointsAround(s, radius, rng)) {
        const bool exact = DistanceToShape(p, s) <= double(radius);
        ASSERT_EQ(CircleOverlapsShape(p, radius, s), exact)
            << "point (" << p.x << ", " << p.y << ") radius " << radius << " shape at (" << s.center.x << ", "
            << s.center.y << ")";
        (exact ? overlapping : apart)++;
      }
  // Both answers were exercised in number, at the edge as well as far from it.
  EXPECT_GT(overlapping, 10000);
  EXPECT_GT(apart, 10000);
}

TEST(ShapeGeometry, RaysHitAtTheirOriginExactlyWhenItIsInside) {
  std::mt19937 rng(7);
  for (const ColliderShape& s : Shapes(rng))
    for (Vec2 p : PointsAround(s, 0, rng)) {
      const auto hit = CastRay(p, {0.6f, 0.8f}, 10000, s);
      if (DistanceToShape(p, s) == 0) {
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->distance, 0);
        EXPECT_EQ(hit->point, p);
      } else if (hit) {
        EXPECT_GT(hit->distance, 0) << "point (" << p.x << ", " << p.y << ")";
      }
    }
}

}  // namespace
}  // namespace physics_test
