/*
 * Holds a body's settings, velocity and gathered force between physics steps, and has the physics
 * state reconcile the body when the component is enabled or disabled.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/physics/detail/physics_state.h"
#include "platform/physics/physics_world.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
  if (!slot_) return;
  // The weak pointer keeps a body that outlives its world's physics from reaching into freed
  // state.
  if (auto p = physics_.lock()) p->state().Forget(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  if (type == RigidbodyType2D::Kinematic) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  type_ = type;
  massDirty_ = true;
}

void Rigidbody2D::SetMass(float m) {
  // The floor keeps the division by mass_ in AddForce finite.
  m = std::max(m, 1e-4f);
  if (m == mass_) return;
  mass_ = m;
  massDirty_ = true;
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (on) angularVelocity_ = 0;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (type_ != RigidbodyType2D::Dynamic) return;
  // An impulse of 6 on mass 2 adds 3 to the velocity at once.
  if (mode == ForceMode2D::Force) pendingForce_ += force;
  else velocity_ += force / mass_;
}

Vec2 Rigidbody2D::position() const { return slot_ ? simPosition_ : Vec2(transform().position()); }
float Rigidbody2D::rotation() const { return slot_ ? simRotation_ : transform().rotation(); }

void Rigidbody2D::OnEnable() {
  PhysicsWorld& p = PhysicsWorld::Install(world());
  physics_ = p.weak_from_this();
  p.state().Reconcile(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto p = physics_.lock()) p->state().Reconcile(*this);
}

}  // namespace eng
