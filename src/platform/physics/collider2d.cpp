/*
 * Stores the colliders' settings and passes real changes on to the physics state. OnEnable obtains
 * the PhysicsWorld and remembers it weakly; until then, and after that world is gone, the setters
 * only store their values.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <atomic>

#include "platform/core/object.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/detail/physics_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace eng {
namespace {
std::atomic<std::uint64_t> g_nextSerial{1};
}  // namespace

Collider2D::Collider2D() : serial_(g_nextSerial++) {}

Collider2D::~Collider2D() {
  // Without a slot there is nothing to forget; the weak pointer covers a physics world that was
  // destroyed first.
  if (!slot_) return;
  if (auto p = physics_.lock()) p->state().Forget(*this);
}

bool Collider2D::inSimulation() const { return slot_ && slot_->fixture; }

void Collider2D::SetOffset(Vec2 offset) {
  if (offset == offset_) return;
  offset_ = offset;
  ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return object().GetComponent<Rigidbody2D>(); }

void Collider2D::OnEnable() {
  PhysicsWorld& p = PhysicsWorld::Install(world());
  physics_ = p.weak_from_this();
  p.state().Reconcile(*this);
}

void Collider2D::OnDisable() {
  if (auto p = physics_.lock()) p->state().Reconcile(*this);
}

void Collider2D::ShapeChanged() {
  if (auto p = physics_.lock()) p->state().ShapeChanged(*this);
}

void CircleCollider2D::SetRadius(float r) {
  // Clamped before the comparison, so setting -2 on a radius that is already 0 reports no change.
  r = std::max(r, 0.f);
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

Collider2D::LocalShape CircleCollider2D::localShape() const { return {ShapeKind::Circle, offset(), radius_, {}}; }

void BoxCollider2D::SetSize(Vec2 size) {
  // Each side is clamped on its own: (-1, 3) becomes (0, 3).
  size = {std::max(size.x, 0.f), std::max(size.y, 0.f)};
  if (size == size_) return;
  size_ = size;
  ShapeChanged();
}

Collider2D::LocalShape BoxCollider2D::localShape() const { return {ShapeKind::Box, offset(), 0, size_}; }

}  // namespace eng
