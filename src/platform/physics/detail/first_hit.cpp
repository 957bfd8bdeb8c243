// The first hit of a ray that a caller's test takes, without building the whole hit list.
//
// Raycast orders its hits by distance, ties by collider serial. Here every candidate the broad
// phase reports is tested exactly (the same CastRay and the same hit values as Raycast), and
// the nearest taken one by (distance, serial) is kept. The broad phase's segment is cut a
// little past each taken hit, and a short first stretch is searched alone when the nearest
// taken hit lies inside it: every shape hit no farther away is still reported (its entry
// point lies on the segment searched and inside the shape's box), so the answer is the one a
// walk of Raycast's list would give.
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/physics/collider2d.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/physics_state.h"

namespace eng::physics_detail {
namespace {

constexpr double kUnboundedCast = 1e6;  // as Raycast casts an "infinite" ray

// Orders hits as Raycast's list does.
struct HitKey {
  double distance = std::numeric_limits<double>::infinity();
  std::uint64_t serial = std::numeric_limits<std::uint64_t>::max();
  bool operator<(const HitKey& o) const { return distance != o.distance ? distance < o.distance : serial < o.serial; }
};

// How far past a taken hit the segment still reaches: far more than the float rounding of the
// broad phase's segment end, far less than anything in the scene.
double Slack(double distance) { return 1e-3 + 1e-5 * distance; }

constexpr double kFirstReach = 8;  // the first stretch of a ray searched alone, in units

}  // namespace

RaycastHit2D PhysicsState::RaycastFirst(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                        const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) const {
  const Vec2 dir = direction.Normalized();
  const double length = std::isfinite(distance) ? std::max(double(distance), 0.0) : kUnboundedCast;
  const b2Vec2 p1{origin.x, origin.y};
  const b2Vec2 p2{float(origin.x + dir.x * length), float(origin.y + dir.y * length)};
  if (dir == Vec2{} || (p2 - p1).LengthSquared() <= 0) {
    // No length to cast along: the list is short (only colliders holding the origin).
    bool before = false;
    for (const RaycastHit2D& h : Raycast(origin, direction, distance, mask)) {
      if (stops(h)) {
        if (passed) *passed = before;
        return h;
      }
      before = true;
    }
    if (passed) *passed = before;
    return {};
  }

  struct Search {
    const PhysicsState* state;
    const b2BroadPhase* broadPhase;
    Vec2 origin, dir;
    double length;
    float distance;
    LayerMask mask;
    const std::function<bool(const RaycastHit2D&)>* stops;
    RaycastHit2D best;
    HitKey bestKey, firstRefused;

    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
      const ColliderSlot* s = SlotOf(proxy->fixture);
      if (!s || !state->Accepts(*s, mask)) return input.maxFraction;
      auto h = CastRay(origin, dir, length, state->ShapeOf(*s));
      if (!h) return input.maxFraction;
      const RaycastHit2D hit = QueryHit(s->collider, *h, distance);
      const HitKey key{h->distance, s->collider->serial()};
      if (!(*stops)(hit)) {
        if (key < firstRefused) firstRefused = key;
        return input.maxFraction;
      }
      if (key < bestKey) {
        bestKey = key;
        best = hit;
      }
      const double cut = (bestKey.distance + Slack(bestKey.distance)) / length;
      return cut < double(input.maxFraction) ? float(cut) : input.maxFraction;
    }
  } search{this, &b2.GetContactManager().m_broadPhase, origin, dir, length, distance, mask, &stops, {}, {}, {}};
  // Most rays stop near their origin: the broad phase is first asked for a short stretch only.
  // When the nearest taken hit lies inside it, every hit before that one has been seen; else
  // the whole ray is searched (longer stretches in steps would each search the first again).
  bool covered = false;
  if (kFirstReach < length) {
    const b2RayCastInput stretch{p1, p2, float(kFirstReach / length)};
    search.broadPhase->RayCast(&search, stretch);
    covered = search.bestKey.distance + Slack(search.bestKey.distance) <= double(stretch.maxFraction) * length;
  }
  if (!covered) {
    const b2RayCastInput whole{p1, p2, 1.f};
    search.broadPhase->RayCast(&search, whole);
  }
  if (passed) *passed = search.firstRefused < search.bestKey;
  return search.best;
}

}  // namespace eng::physics_detail
