#pragma once
// Exact shape tests in world space. Box2D's broad phase finds candidates by padded boxes; these
// give the answer. Rays are worked in double precision so that long casts (the aim line casts
// 10000 units) keep accurate hit distances.
#include <cmath>
#include <optional>

#include "platform/physics/collider_shape.h"
#include "platform/physics/raycast_hit2d.h"

namespace eng::physics_detail {

/// Distance from p to the shape's area: 0 inside or on its edge.
double DistanceToShape(Vec2 p, const ColliderShape& s);

/// CircleOverlapsShape for a box.
bool CircleOverlapsBox(Vec2 center, float radius, const ColliderShape& s);

/// True when the circle and the shape share a point (touching counts). Inline: area queries
/// test every candidate, most of them circles.
inline bool CircleOverlapsShape(Vec2 center, float radius, const ColliderShape& s) {
  // The exact test compares hypot distances with the radius. Squared distances settle nearly
  // every case without the square roots; only a distance within a hair of the radius (far
  // wider than either rounding) is left to the exact test, so every answer is the exact one.
  if (!(radius >= 0)) return DistanceToShape(center, s) <= double(radius);
  if (s.kind != ShapeKind::Circle) return CircleOverlapsBox(center, radius, s);
  const double dx = double(center.x) - double(s.center.x), dy = double(center.y) - double(s.center.y);
  const double reach = double(radius) + s.radius;
  const double hair = 1e-9 * (1 + reach + std::fabs(dx) + std::fabs(dy));
  const double d2 = dx * dx + dy * dy;
  if (reach - hair > 0 && d2 < (reach - hair) * (reach - hair)) return true;
  if (d2 > (reach + hair) * (reach + hair)) return false;
  return DistanceToShape(center, s) <= double(radius);
}

struct RayShapeHit {
  double distance = 0;
  Vec2 point;
  Vec2 normal;
};

/// Where a ray (unit direction) first enters the shape within maxDistance. A ray starting
/// inside or on the edge hits at distance 0 with the normal against the direction.
std::optional<RayShapeHit> CastRay(Vec2 origin, Vec2 direction, double maxDistance, const ColliderShape& s);

/// A ray query's hit of `collider` from CastRay's answer; `castDistance` is the distance asked
/// for (not finite: an unbounded ray, whose fractions are 0).
RaycastHit2D QueryHit(Collider2D* collider, const RayShapeHit& h, float castDistance);

}  // namespace eng::physics_detail
