#include "platform/physics/detail/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::physics_detail {
namespace {

struct D2 {
  double x, y;
};
D2 ToD(Vec2 v) { return {v.x, v.y}; }
double Dot(D2 a, D2 b) { return a.x * b.x + a.y * b.y; }
double Cross(D2 a, D2 b) { return a.x * b.y - a.y * b.x; }
D2 Sub(D2 a, D2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 ToF(D2 v) { return {float(v.x), float(v.y)}; }

// Sign of the polygon's winding (+1 anticlockwise), so that a box mirrored by a negative scale
// still tests right.
double Winding(const ColliderShape& s) {
  D2 a = ToD(s.corners[0]), b = ToD(s.corners[1]), c = ToD(s.corners[2]);
  return Cross(Sub(b, a), Sub(c, b)) >= 0 ? 1.0 : -1.0;
}

bool InsideBox(D2 p, const ColliderShape& s) {
  const double w = Winding(s);
  for (int i = 0; i < 4; ++i) {
    D2 a = ToD(s.corners[i]), b = ToD(s.corners[(i + 1) % 4]);
    if (w * Cross(Sub(b, a), Sub(p, a)) < 0) return false;
  }
  return true;
}

D2 NearestOnSegment(D2 p, D2 a, D2 b) {
  D2 ab = Sub(b, a);
  double len2 = Dot(ab, ab);
  double t = len2 > 0 ? std::clamp(Dot(Sub(p, a), ab) / len2, 0.0, 1.0) : 0.0;
  return {a.x + ab.x * t, a.y + ab.y * t};
}

double DistanceToSegment(D2 p, D2 a, D2 b) {
  D2 q = NearestOnSegment(p, a, b);
  return std::hypot(p.x - q.x, p.y - q.y);
}

std::optional<RayShapeHit> RayCircle(D2 o, D2 d, double maxDistance, const ColliderShape& s) {
  D2 c = ToD(s.center);
  D2 m = Sub(o, c);
  double r = s.radius;
  double b = Dot(m, d);
  double cc = Dot(m, m) - r * r;
  if (cc > 0 && b > 0) return std::nullopt;  // outside and heading away
  double disc = b * b - cc;
  if (disc < 0) return std::nullopt;
  double t = -b - std::sqrt(disc);
  if (t > maxDistance) return std::nullopt;
  t = std::max(t, 0.0);
  D2 p{o.x + d.x * t, o.y + d.y * t};
  D2 n = Sub(p, c);
  double nl = std::hypot(n.x, n.y);
  RayShapeHit h;
  h.distance = t;
  h.point = ToF(p);
  h.normal = nl > 0 ? ToF({n.x / nl, n.y / nl}) : Vec2{};
  return h;
}

// Slab clipping against the box's four edge lines (Cyrus–Beck).
std::optional<RayShapeHit> RayBox(D2 o, D2 d, double maxDistance, const ColliderShape& s) {
  const double w = Winding(s);
  double tEnter = -std::numeric_limits<double>::infinity();
  double tExit = std::numeric_limits<double>::infinity();
  D2 enterNormal{0, 0};
  for (int i = 0; i < 4; ++i) {
    D2 a = ToD(s.corners[i]), b = ToD(s.corners[(i + 1) % 4]);
    D2 e = Sub(b, a);
    double el = std::hypot(e.x, e.y);
    if (el <= 0) continue;
    D2 n{w * e.y / el, -w * e.x / el};  // outward
    double num = Dot(n, Sub(a, o));      // > 0: origin on the inner side of this edge
    double den = Dot(n, d);
    if (den == 0) {
      if (num < 0) return std::nullopt;  // parallel and outside
      continue;
    }
    double t = num / den;
    if (den < 0) {
      if (t > tEnter) { tEnter = t; enterNormal = n; }
    } else {
      tExit = std::min(tExit, t);
    }
  }
  if (tEnter > tExit || tExit < 0 || tEnter > maxDistance) return std::nullopt;
  RayShapeHit h;
  h.distance = std::max(tEnter, 0.0);
  h.point = ToF({o.x + d.x * h.distance, o.y + d.y * h.distance});
  h.normal = ToF(enterNormal);
  return h;
}

// True only when DistanceToShape(p, s) is certainly above limit: p lies outside the shape's
// bounding box grown by limit and a margin far wider than the rounding of the exact test. Most
// candidates of a query are rejected here without the square roots; the rest take the exact
// test, so every answer stays what the exact test gives. NaN compares false: exact test.
bool SurelyFartherThan(Vec2 p, const ColliderShape& s, double limit) {
  double lo_x, lo_y, hi_x, hi_y;
  if (s.kind == ShapeKind::Circle) {
    lo_x = double(s.center.x) - s.radius;
    hi_x = double(s.center.x) + s.radius;
    lo_y = double(s.center.y) - s.radius;
    hi_y = double(s.center.y) + s.radius;
  } else {
    lo_x = hi_x = s.corners[0].x;
    lo_y = hi_y = s.corners[0].y;
    for (int i = 1; i < 4; ++i) {
      lo_x = std::min(lo_x, double(s.corners[i].x));
      hi_x = std::max(hi_x, double(s.corners[i].x));
      lo_y = std::min(lo_y, double(s.corners[i].y));
      hi_y = std::max(hi_y, double(s.corners[i].y));
    }
  }
  const double scale = 1 + std::max({std::fabs(lo_x), std::fabs(hi_x), std::fabs(lo_y), std::fabs(hi_y),
                                      std::fabs(double(p.x)), std::fabs(double(p.y)), std::fabs(limit)});
  const double reach = limit + 1e-6 * scale;
  return p.x < lo_x - reach || p.x > hi_x + reach || p.y < lo_y - reach || p.y > hi_y + reach;
}

}  // namespace

double DistanceToShape(Vec2 p, const ColliderShape& s) {
  D2 q = ToD(p);
  if (s.kind == ShapeKind::Circle) {
    D2 c = ToD(s.center);
    return std::max(0.0, std::hypot(q.x - c.x, q.y - c.y) - double(s.radius));
  }
  if (InsideBox(q, s)) return 0;
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 4; ++i)
    best = std::min(best, DistanceToSegment(q, ToD(s.corners[i]), ToD(s.corners[(i + 1) % 4])));
  return best;
}

// The circle's case is inline in the header; the box's follows the same scheme per edge.
bool CircleOverlapsBox(Vec2 center, float radius, const ColliderShape& s) {
  const D2 q = ToD(center);
  if (InsideBox(q, s)) return true;
  bool allFar = true;
  for (int i = 0; i < 4; ++i) {
    const D2 d = Sub(q, NearestOnSegment(q, ToD(s.corners[i]), ToD(s.corners[(i + 1) % 4])));
    const double hair = 1e-9 * (1 + double(radius) + std::fabs(d.x) + std::fabs(d.y));
    const double d2 = Dot(d, d);
    if (double(radius) - hair > 0 && d2 < (radius - hair) * (radius - hair)) return true;
    allFar = allFar && d2 > (radius + hair) * (radius + hair);
  }
  if (allFar) return false;
  return DistanceToShape(center, s) <= double(radius);
}

std::optional<RayShapeHit> CastRay(Vec2 origin, Vec2 direction, double maxDistance, const ColliderShape& s) {
  D2 o = ToD(origin);
  if (!SurelyFartherThan(origin, s, 0) && DistanceToShape(origin, s) == 0) {
    RayShapeHit h;
    h.point = origin;
    h.normal = -direction.Normalized();
    return h;
  }
  D2 d = ToD(direction);
  double dl = std::hypot(d.x, d.y);
  if (dl == 0 || maxDistance <= 0) return std::nullopt;
  d = {d.x / dl, d.y / dl};
  return s.kind == ShapeKind::Circle ? RayCircle(o, d, maxDistance, s) : RayBox(o, d, maxDistance, s);
}

RaycastHit2D QueryHit(Collider2D* collider, const RayShapeHit& h, float castDistance) {
  RaycastHit2D hit;
  hit.collider = collider;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = float(h.distance);
  hit.fraction = std::isfinite(castDistance) && castDistance > 0 ? float(h.distance / castDistance) : 0.f;
  return hit;
}

}  // namespace eng::physics_detail
