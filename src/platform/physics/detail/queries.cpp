// Overlap and ray queries against the simulation as Box2D holds it. Box2D's broad phase gives
// candidates (padded boxes); the exact tests of geometry.cpp decide. Box2D's own ray cast is not
// used: it misses rays that start inside a shape, which the common engines report at distance 0.
#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/detail/geometry.h"
#include "platform/physics/detail/physics_state.h"

namespace eng::physics_detail {
namespace {

constexpr double kUnboundedCast = 1e6;  // how far an "infinite" ray is cast

Vec2 V(const b2Vec2& v) { return {v.x, v.y}; }

// Every fixture whose padded box overlaps an area, asked of the broad phase directly (the tree
// walk is then compiled with this callback; b2World::QueryAABB reports the same fixtures
// through a virtual call each).
struct AreaCandidates {
  const b2BroadPhase* broadPhase = nullptr;
  std::vector<const ColliderSlot*>* found = nullptr;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    if (const ColliderSlot* s = SlotOf(proxy->fixture)) found->push_back(s);
    return true;
  }
};

// Every fixture whose padded box the segment crosses (broad phase only, no clipping).
struct SegmentCandidates {
  const b2BroadPhase* broadPhase = nullptr;
  std::vector<const ColliderSlot*>* found = nullptr;
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
    if (const ColliderSlot* s = SlotOf(proxy->fixture)) found->push_back(s);
    return input.maxFraction;
  }
};

b2AABB Box(Vec2 center, float half) {
  b2AABB a;
  a.lowerBound = {center.x - half, center.y - half};
  a.upperBound = {center.x + half, center.y + half};
  return a;
}

void Unique(std::vector<const ColliderSlot*>& v) {
  std::sort(v.begin(), v.end(), [](auto* a, auto* b) { return a->collider->serial() < b->collider->serial(); });
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

bool PhysicsState::Accepts(const ColliderSlot& s, LayerMask mask) const {
  return s.fixture && !s.collider->IsDestroyed() && (mask & Layers::Mask(s.collider->object().layer())) != 0;
}

ColliderShape PhysicsState::ShapeOf(const ColliderSlot& s) const {
  ColliderShape out;
  out.collider = s.collider;
  out.isTrigger = s.fixture->IsSensor();
  out.layer = s.collider->object().layer();
  out.onBody = s.host != nullptr;
  const b2Transform& xf = s.fixture->GetBody()->GetTransform();
  const b2Shape* shape = s.fixture->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(shape);
    out.kind = ShapeKind::Circle;
    out.center = V(b2Mul(xf, c->m_p));
    out.radius = c->m_radius;
  } else {
    auto* p = static_cast<const b2PolygonShape*>(shape);
    out.kind = ShapeKind::Box;
    out.center = V(b2Mul(xf, p->m_centroid));
    for (int i = 0; i < 4 && i < p->m_count; ++i) out.corners[std::size_t(i)] = V(b2Mul(xf, p->m_vertices[i]));
  }
  return out;
}

void PhysicsState::AreaCandidatesOf(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const {
  if (AreaGridReady()) {
    AreaGridCandidates(center, half, out);
    return;
  }
  TreeCandidatesOf(center, half, out);
}

void PhysicsState::TreeCandidatesOf(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const {
  out.clear();
  AreaCandidates q{&b2.GetContactManager().m_broadPhase, &out};
  q.broadPhase->Query(&q, Box(center, half));
  Unique(out);
}

std::vector<Collider2D*> PhysicsState::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  std::vector<Collider2D*> out;
  OverlapCircle(center, radius, mask, out);
  return out;
}

void PhysicsState::OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const {
  radius = std::max(radius, 0.f);
  if (AreaGridReady()) {
    AreaGridOverlap(center, radius, mask, out);
    return;
  }
  std::vector<const ColliderSlot*>& found = scratch_;  // no query runs game code meanwhile
  TreeCandidatesOf(center, radius, found);
  out.clear();
  for (const ColliderSlot* s : found)
    if (Accepts(*s, mask) && CircleOverlapsShape(center, radius, ShapeOf(*s))) out.push_back(s->collider);
}

std::vector<RaycastHit2D> PhysicsState::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  const Vec2 dir = direction.Normalized();
  double length = std::isfinite(distance) ? std::max(double(distance), 0.0) : kUnboundedCast;
  const b2Vec2 p1{origin.x, origin.y};
  const b2Vec2 p2{float(origin.x + dir.x * length), float(origin.y + dir.y * length)};
  std::vector<const ColliderSlot*>& candidates = scratch_;  // no query runs game code meanwhile
  if (dir == Vec2{} || (p2 - p1).LengthSquared() <= 0) {
    // No length to cast along (Box2D asserts on it): only colliders holding the origin.
    length = 0;
    AreaCandidatesOf(origin, 0, candidates);
  } else {
    candidates.clear();
    SegmentCandidates q{&b2.GetContactManager().m_broadPhase, &candidates};
    b2RayCastInput input{p1, p2, 1.f};
    q.broadPhase->RayCast(&q, input);  // each fixture once; the hits are ordered below
  }
  std::vector<std::pair<double, RaycastHit2D>> hits;
  for (const ColliderSlot* s : candidates) {
    if (!Accepts(*s, mask)) continue;
    auto h = CastRay(origin, dir, length, ShapeOf(*s));
    if (!h) continue;
    hits.emplace_back(h->distance, QueryHit(s->collider, *h, distance));
  }
  // Nearest first, equal distances in creation order.
  const bool ordered = std::none_of(hits.begin(), hits.end(), [](auto& h) { return std::isnan(h.first); });
  if (ordered) {
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) {
      return a.first != b.first ? a.first < b.first : a.second.collider->serial() < b.second.collider->serial();
    });
  } else {  // a distance that compares with nothing: keep the creation order around it
    std::sort(hits.begin(), hits.end(),
              [](auto& a, auto& b) { return a.second.collider->serial() < b.second.collider->serial(); });
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
  }
  std::vector<RaycastHit2D> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.second);
  return out;
}

void PhysicsState::ForEachShape(const std::function<void(const ColliderShape&)>& fn) const {
  for (auto& s : colliders_)
    if (s->fixture) fn(ShapeOf(*s));
}

}  // namespace eng::physics_detail
