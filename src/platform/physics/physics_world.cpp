/*
 * Holds a world's physics as a service and is the layer between callers and PhysicsState, which
 * does the work. Install creates the service and hooks it into the world's phases, so the
 * simulation steps and interpolates without further calls. Queries pass straight through: those
 * returning lists use the state's list queries, single-hit casts use its first-hit query, and line
 * casts are first turned into rays.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/world.h"
#include "platform/physics/detail/physics_state.h"
#include "platform/physics/state_version.h"

namespace eng {

PhysicsWorld& PhysicsWorld::Install(World& world) {
  // The early return also keeps the hooks single: adding them again would step the simulation
  // twice in each physics phase.
  if (auto* p = world.Service<PhysicsWorld>()) return *p;
  PhysicsWorld& p = world.SetService(std::make_shared<PhysicsWorld>(world));
  // The service lives as long as the world, and hooks never run after the world is gone.
  world.AddHook(Phase::PhysicsStep, [&p](float dt) { p.Step(dt); });
  // Interpolate reads the world's clock itself, so the hook's argument is dropped. Half a fixed
  // step past the last one, an interpolated body is shown midway between its last two poses.
  world.AddHook(Phase::Input, [&p](float) { p.state().Interpolate(); }, -1000);
  return p;
}

// Null until Install has run for this world; unlike Install, it adds nothing.
PhysicsWorld* PhysicsWorld::Find(const World& world) { return world.Service<PhysicsWorld>(); }

// Equal values mean no shape was added, removed or moved in between. A step raises it at least
// twice, before syncing and after Box2D has moved the bodies. Zero can also come from physics that
// is installed but unchanged.
std::uint64_t PhysicsStateVersion(const World& world) {
  PhysicsWorld* p = PhysicsWorld::Find(world);
  return p ? p->state().changes() : 0;
}

PhysicsWorld::PhysicsWorld(World& world) : state_(std::make_unique<physics_detail::PhysicsState>(world)) {}
// Defined where PhysicsState is a complete type, which the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

World& PhysicsWorld::world() const { return state_->world; }

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = state_->b2.GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 g) { state_->b2.SetGravity({g.x, g.y}); }

// A call made from inside a step, such as from a contact handler, is logged and ignored.
void PhysicsWorld::Step(float dt) { state_->Step(dt); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The matrix stores "collides", the opposite of ignore. Ignoring a pair that already does not
  // collide compares false with false and returns, which spares refiltering every fixture.
  if (state_->matrix.Collides(a, b) == !ignore) return;
  state_->matrix.Set(a, b, !ignore);
  state_->refilterAll = true;  // applied at the start of the next step
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !state_->matrix.Collides(a, b); }

LayerMask PhysicsWorld::GetLayerCollisionMask(int layer) const { return state_->matrix.Row(layer); }

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask) const {
  return state_->OverlapCircle(center, radius, mask);
}

void PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const {
  state_->OverlapCircle(center, radius, mask, out);
}

// The whole list is gathered and its first entry taken, so this is the earliest created match, not
// the nearest.
Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask) const {
  auto all = state_->OverlapCircle(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  return state_->Raycast(origin, direction, distance, mask);
}

namespace {
bool AnyHit(const RaycastHit2D&) { return true; }
}  // namespace

// The nearest hit is the first-hit query taking every hit (it does not build the list behind).
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const {
  return state_->RaycastFirst(origin, direction, distance, mask, AnyHit, nullptr);
}

// From (1, 1) to (4, 5) this casts along (3, 4) for a distance of 5.
std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, LayerMask mask) const {
  return state_->Raycast(start, end - start, (end - start).Length(), mask);
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, LayerMask mask) const {
  return state_->RaycastFirst(start, end - start, (end - start).Length(), mask, AnyHit, nullptr);
}

RaycastHit2D PhysicsWorld::RaycastFirst(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                                        const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) const {
  return state_->RaycastFirst(origin, direction, distance, mask, stops, passed);
}

RaycastHit2D PhysicsWorld::LinecastFirst(Vec2 start, Vec2 end, LayerMask mask,
                                         const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) const {
  return state_->RaycastFirst(start, end - start, (end - start).Length(), mask, stops, passed);
}

// Each shape is a temporary built for the call, so fn must copy what it wants to keep. The loop
// walks the live collider list, so fn must not add or remove colliders.
void PhysicsWorld::ForEachColliderShape(const std::function<void(const ColliderShape&)>& fn) const {
  state_->ForEachShape(fn);
}

std::size_t PhysicsWorld::colliderCount() const { return state_->colliderCount(); }
std::size_t PhysicsWorld::bodyCount() const { return state_->bodyCount(); }

}  // namespace eng
