#pragma once
// The 2D physics of one eng::World, on Box2D: a service installed once per world that runs one
// simulation step in every fixed step (0.02 s) and sends the contact notifications.
//
// A step: (1) the simulation takes the state code left: colliders that left or came back,
// static colliders at their transforms' places, bodies teleported where code moved them, body
// settings, velocities and forces; (2) Box2D steps; (3) bodies write their poses back to their
// transforms; (4) contact notifications: triggers first, then collisions; in each, exits, then
// enters, then stays (every step while touching, the entering one included), pair by pair in
// collider creation order, the lower collider's object told first. Objects that are destroyed or
// inactive are not told; of an object destroyed meanwhile the other is told only the exit (at
// the next step, when it has left). Changes asked for during (4) are applied once all are sent.
//
// Queries read the simulation as it is: a static collider moved by code since the last step is
// still found at its old place. They see triggers, skip destroyed objects and filter by the
// objects' layers.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/raycast_hit2d.h"

namespace eng {

class World;
class Collider2D;
namespace physics_detail {
class PhysicsState;
}

/// Every layer but "Ignore Raycast", the default mask of queries.
inline constexpr LayerMask kDefaultRaycastLayers = ~Layers::Mask(layers::kIgnoreRaycast);
/// An unbounded ray (cast to 1e6 units).
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

class PhysicsWorld : public std::enable_shared_from_this<PhysicsWorld> {
 public:
  /// The world's physics; the first call creates it and hooks its step into the fixed step.
  static PhysicsWorld& Install(World& world);
  /// The world's physics, or null when none was installed.
  static PhysicsWorld* Find(const World& world);

  explicit PhysicsWorld(World& world);  // use Install
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const;
  /// World gravity in units/s². Default (0, −9.81).
  Vec2 gravity() const;
  void SetGravity(Vec2 g);

  /// One simulation step of dt seconds with its notifications; the fixed step calls it.
  void Step(float dt);

  // Layer collision matrix (all pairs collide by default).
  /// Stops (or with ignore false, restores) contacts between layers a and b.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  /// Layers that layer collides with, as a mask.
  LayerMask GetLayerCollisionMask(int layer) const;

  // Queries.
  /// Colliders whose shape overlaps the circle (touching counts), in collider creation order.
  std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                            LayerMask mask = kDefaultRaycastLayers) const;
  /// The same into out (cleared first): a caller asking many queries keeps one list.
  void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const;
  /// The first of OverlapCircleAll, or null.
  Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = kDefaultRaycastLayers) const;
  /// Hits along a ray, nearest first (ties in collider creation order). A collider holding the
  /// origin is hit at distance 0. A zero direction or distance reports only those.
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                                       LayerMask mask = kDefaultRaycastLayers) const;
  /// The nearest hit along a ray; empty when none.
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteDistance,
                       LayerMask mask = kDefaultRaycastLayers) const;
  /// Hits along the segment from start to end, nearest to start first.
  std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers) const;
  RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = kDefaultRaycastLayers) const;
  /// The first hit of RaycastAll's list that `stops` takes, or empty; `passed`, when given,
  /// tells whether the list holds a hit before it (any hit at all when none is taken). The same
  /// answer as walking the list, without building it: the cast is cut short at the nearest
  /// taken hit found so far.
  RaycastHit2D RaycastFirst(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                            const std::function<bool(const RaycastHit2D&)>& stops, bool* passed = nullptr) const;
  /// The same along the segment from start to end (LinecastAll's list).
  RaycastHit2D LinecastFirst(Vec2 start, Vec2 end, LayerMask mask,
                             const std::function<bool(const RaycastHit2D&)>& stops, bool* passed = nullptr) const;

  /// Hands every collider in the simulation, as its world shape, to fn (creation order); for
  /// the debug view.
  void ForEachColliderShape(const std::function<void(const ColliderShape&)>& fn) const;
  /// Colliders and bodies in the simulation.
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;

  /// The internals, for the physics components.
  physics_detail::PhysicsState& state() { return *state_; }

 private:
  std::unique_ptr<physics_detail::PhysicsState> state_;
};

}  // namespace eng
