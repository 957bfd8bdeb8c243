#pragma once
// The inside of a PhysicsWorld: the Box2D world, the slots tying components to Box2D, the
// contact tracker. Components report to it from OnEnable/OnDisable and their setters
// (membership.cpp); the fixed step runs Step (step.cpp); queries read Box2D (queries.cpp).
//
// Box2D must not be changed while it steps, and notifications must not see the world change
// under them, so changes asked for while notifications are sent are queued and applied after.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/physics/collider_shape.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/layer_filter.h"
#include "platform/physics/detail/slots.h"
#include "platform/physics/raycast_hit2d.h"

namespace eng {
class World;
class Component;
class Collider2D;
class Rigidbody2D;
}  // namespace eng

namespace eng::physics_detail {

class PhysicsState {
 public:
  explicit PhysicsState(World& world);
  ~PhysicsState();

  // Membership (membership.cpp).
  /// Brings the collider's simulation state in line with its component (enabled, active,
  /// destroyed, body present); queued while notifications are being sent.
  void Reconcile(Collider2D& c);
  void Reconcile(Rigidbody2D& rb);
  /// The collider's shape or trigger flag changed.
  void ShapeChanged(Collider2D& c);
  /// A component is being freed: it leaves at once, without notifications.
  void Forget(Collider2D& c);
  void Forget(Rigidbody2D& rb);

  // The step (step.cpp).
  void Step(float dt);
  /// Once a frame after the fixed steps: interpolated bodies' transforms between step poses.
  void Interpolate();

  // Queries (queries.cpp).
  std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius, LayerMask mask) const;
  /// The same colliders into out (cleared first), so that a caller asking many can keep one list.
  void OverlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const;
  std::vector<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) const;
  /// The first hit of Raycast's list that `stops` takes (first_hit.cpp).
  RaycastHit2D RaycastFirst(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                            const std::function<bool(const RaycastHit2D&)>& stops, bool* passed) const;
  void ForEachShape(const std::function<void(const ColliderShape&)>& fn) const;

  World& world;
  LayerMatrix matrix;
  bool refilterAll = false;  // the matrix changed: every fixture is filtered again
  b2World b2;
  std::size_t colliderCount() const;
  std::size_t bodyCount() const { return bodies_.size(); }
  std::uint64_t changes() const { return changes_; }

 private:
  // Membership.
  void AddCollider(Collider2D& c);
  void RemoveCollider(ColliderSlot& s, bool notify);
  void ReconcileFixture(ColliderSlot& s);
  void BuildFixture(ColliderSlot& s);
  void DestroyFixture(ColliderSlot& s);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(BodySlot& s);
  void ApplyMass(BodySlot& s);
  void ApplyQueued();

  // Step.
  void SyncBeforeStep();
  void PushBody(BodySlot& s);
  void PlaceCollider(ColliderSlot& s);
  void PullAfterStep();

  // Queries.
  /// Colliders whose padded boxes overlap the square of half-size half around center, in
  /// collider creation order.
  void AreaCandidatesOf(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const;
  /// The same, asked of Box2D's tree.
  void TreeCandidatesOf(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const;
  // The area grid (area_grid.cpp): true once a run of area queries at one state has gone on
  // long enough that the grid is built (or was already).
  bool AreaGridReady() const;
  void AreaGridCandidates(Vec2 center, float half, std::vector<const ColliderSlot*>& out) const;
  template <class Take> bool ForEachGridCandidate(Vec2 center, float half, Take&& take) const;
  /// OverlapCircle answered from the grid (AreaGridReady must be true).
  void AreaGridOverlap(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) const;
  ColliderShape ShapeOf(const ColliderSlot& s) const;
  bool Accepts(const ColliderSlot& s, LayerMask mask) const;

  LayerFilter filter_;
  ContactTracker contacts_;
  std::vector<std::unique_ptr<ColliderSlot>> colliders_;  // by collider serial
  std::vector<std::unique_ptr<BodySlot>> bodies_;         // in the order they came in
  std::vector<std::weak_ptr<Component>> queued_;           // changed while dispatching
  mutable std::vector<const ColliderSlot*> scratch_;       // a query's candidates (kept: no allocation per query)
  // Everything that can add, remove or move a shape in the simulation bumps changes_; the area
  // grid belongs to one value of it.
  std::uint64_t changes_ = 0;
  struct AreaGrid {
    std::uint64_t builtFor = ~std::uint64_t{0};    // changes_ it was built at
    std::uint64_t countedFor = ~std::uint64_t{0};  // changes_ the query count is for
    int queries = 0;
    struct Entry {
      double lo_x, lo_y, hi_x, hi_y;  // the collider's padded box
      std::uint32_t index;            // in colliders_
    };
    // Each collider sits in the cell of its box's centre: cell (x, y) is column x - originX, row
    // y - originY of a columns x rows array, and its colliders are entries[start[k]] ..
    // entries[start[k + 1]] with k = row * columns + column, in collider creation order.
    double cell = 1;
    std::int64_t originX = 0, originY = 0;
    std::int64_t columns = 0, rows = 0;
    double reachX = 0, reachY = 0;  // the farthest any box reaches from its centre
    std::vector<std::uint32_t> start;
    std::vector<Entry> entries;
    std::vector<Entry> wide;  // boxes too wide for the cells: looked at by every query
    std::vector<ColliderShape> shapes;  // per collider: its shape at this state (what ShapeOf gives)
    std::vector<std::uint32_t> found;  // a query's indices
  };
  mutable AreaGrid grid_;
  bool dispatching_ = false;
  bool stepping_ = false;
};

}  // namespace eng::physics_detail
