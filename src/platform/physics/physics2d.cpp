/*
 * Forwards each static call to the PhysicsWorld service of the world it is given. No state is kept
 * here, so the world argument alone decides which simulation answers. Install runs on every call
 * and hands back the same service once there is one, so the calls need no set-up and no order; in
 * return, even a plain query can add the service and its hooks to a world.
 */
#include "platform/physics/physics2d.h"

namespace eng {

std::vector<Collider2D*> Physics2D::OverlapCircleAll(World& w, Vec2 center, float radius, LayerMask mask) {
  return PhysicsWorld::Install(w).OverlapCircleAll(center, radius, mask);
}

// Whatever out held before is dropped, not appended to, so one vector can serve many queries.
void Physics2D::OverlapCircleAll(World& w, Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
  PhysicsWorld::Install(w).OverlapCircleAll(center, radius, mask, out);
}

Collider2D* Physics2D::OverlapCircle(World& w, Vec2 center, float radius, LayerMask mask) {
  return PhysicsWorld::Install(w).OverlapCircle(center, radius, mask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return PhysicsWorld::Install(w).RaycastAll(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::Raycast(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return PhysicsWorld::Install(w).Raycast(origin, direction, distance, mask);
}

// The ray runs from start to end and no further; when the two are equal, only colliders holding
// that point are reported.
std::vector<RaycastHit2D> Physics2D::LinecastAll(World& w, Vec2 start, Vec2 end, LayerMask mask) {
  return PhysicsWorld::Install(w).LinecastAll(start, end, mask);
}

RaycastHit2D Physics2D::Linecast(World& w, Vec2 start, Vec2 end, LayerMask mask) {
  return PhysicsWorld::Install(w).Linecast(start, end, mask);
}

RaycastHit2D Physics2D::RaycastFirst(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                     const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) {
  return PhysicsWorld::Install(w).RaycastFirst(origin, direction, distance, mask, stops, passed);
}

RaycastHit2D Physics2D::LinecastFirst(World& w, Vec2 start, Vec2 end, LayerMask mask,
                                      const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) {
  return PhysicsWorld::Install(w).LinecastFirst(start, end, mask, stops, passed);
}

// The setting is stored at once, but existing fixtures are filtered again only when the next step
// begins.
void Physics2D::IgnoreLayerCollision(World& w, int a, int b, bool ignore) {
  PhysicsWorld::Install(w).IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(World& w, int a, int b) {
  return PhysicsWorld::Install(w).GetIgnoreLayerCollision(a, b);
}

Vec2 Physics2D::gravity(World& w) { return PhysicsWorld::Install(w).gravity(); }
void Physics2D::SetGravity(World& w, Vec2 g) { PhysicsWorld::Install(w).SetGravity(g); }

}  // namespace eng
