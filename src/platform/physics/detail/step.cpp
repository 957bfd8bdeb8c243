// One physics step: hand the state code left to Box2D, step, write poses back, notify.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/detail/physics_state.h"
#include "platform/physics/rigidbody2d.h"

namespace eng::physics_detail {
namespace {

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }

// Writes a pose to a transform (keeping its depth) and returns the pose it reads back, which
// may differ in the last bit under a parent; comparing against that tells code moves apart.
Pose Write(Transform& t, const Pose& p, const WorldPlacement& before) {
  if (p.position != before.pose.position) t.SetPosition({p.position.x, p.position.y, before.z});
  if (p.rotation != before.pose.rotation) t.SetRotation(p.rotation);
  return PlacementOf(t).pose;
}

// True while the collider's transform chain is the one its slot last compared, write for write.
bool ChainUnchanged(const ColliderSlot& s, const Transform& t) {
  if (s.chainDepth == 0) return false;
  const Transform* c = &t;
  for (std::size_t i = 0; i < s.chainDepth; ++i, c = c->parent())
    if (c->placementVersion() != s.chainVersions[i]) return false;
  return c == nullptr;
}

void KeepChain(ColliderSlot& s, const Transform& t) {
  std::size_t depth = 0;
  for (const Transform* c = &t; c; c = c->parent()) {
    if (depth == ColliderSlot::kChainKept) {
      s.chainDepth = 0;
      return;
    }
    s.chainVersions[depth++] = c->placementVersion();
  }
  s.chainDepth = std::uint8_t(depth);
}

struct Flag {
  bool& f;
  explicit Flag(bool& flag) : f(flag) { f = true; }
  ~Flag() { f = false; }
};

}  // namespace

void PhysicsState::Step(float dt) {
  if (stepping_ || dispatching_) {
    Log::Error("PhysicsWorld::Step called from inside a physics step; ignored");
    return;
  }
  ++changes_;
  SyncBeforeStep();
  {
    Flag f(stepping_);
    b2.Step(dt, 8, 3);
  }
  ++changes_;  // the notifications' handlers may query the moved bodies
  PullAfterStep();
  contacts_.Gather(b2);
  {
    Flag f(dispatching_);
    contacts_.Dispatch();
  }
  ApplyQueued();
}

void PhysicsState::SyncBeforeStep() {
  // Components destroyed since the last step leave now; their OnDisable comes at the end of
  // the frame, and more steps may run before it.
  std::vector<Rigidbody2D*> goneBodies;
  for (auto& s : bodies_)
    if (s->rb->IsDestroyed()) goneBodies.push_back(s->rb);
  for (Rigidbody2D* rb : goneBodies) Reconcile(*rb);
  for (auto& s : bodies_) PushBody(*s);

  // Most static colliders, most steps, have nothing to do: the loop sees that without a call.
  std::vector<Collider2D*> goneColliders;
  for (auto& sp : colliders_) {
    ColliderSlot& s = *sp;
    if (s.collider->IsDestroyed()) {
      goneColliders.push_back(s.collider);
      continue;
    }
    if (s.rehome || s.rebuild || (!s.fixture && !s.parked)) ReconcileFixture(s);
    if (!s.fixture) continue;
    if (!ChainUnchanged(s, *s.transform)) PlaceCollider(s);
    const int layer = s.object->layer();
    if (layer != s.layer) {
      s.layer = layer;
      s.fixture->Refilter();  // or Box2D keeps the pairs it already judged
    }
  }
  for (Collider2D* c : goneColliders) Reconcile(*c);
  if (refilterAll) {
    refilterAll = false;
    for (auto& s : colliders_)
      if (s->fixture) s->fixture->Refilter();
  }
}

void PhysicsState::PushBody(BodySlot& s) {
  Rigidbody2D& rb = *s.rb;
  b2Body* b = s.body;
  const b2BodyType type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  if (b->GetType() != type) {
    b->SetType(type);
    rb.massDirty_ = true;
  }
  if (b->IsFixedRotation() != rb.freezeRotation_) {
    b->SetFixedRotation(rb.freezeRotation_);
    rb.massDirty_ = true;
  }
  b->SetBullet(rb.detection_ == CollisionDetectionMode2D::Continuous);
  b->SetGravityScale(rb.gravityScale_);
  b->SetLinearDamping(rb.drag_);
  b->SetAngularDamping(rb.angularDrag_);
  if (rb.massDirty_) {
    ApplyMass(s);
    rb.massDirty_ = false;
  }
  const WorldPlacement wp = PlacementOf(rb.transform());
  if (wp.pose != s.written) {  // code moved the object (or a parent): the body goes there
    b->SetTransform(B(wp.pose.position), wp.pose.rotation * mathf::kDeg2Rad);
    s.current = s.written = wp.pose;
    rb.simPosition_ = wp.pose.position;
    rb.simRotation_ = wp.pose.rotation;
  }
  s.previous = s.current;
  b->SetLinearVelocity(B(rb.velocity_));
  b->SetAngularVelocity(rb.freezeRotation_ ? 0.f : rb.angularVelocity_ * mathf::kDeg2Rad);
  if (type == b2_dynamicBody && rb.pendingForce_ != Vec2{}) b->ApplyForceToCenter(B(rb.pendingForce_), true);
  rb.pendingForce_ = {};
  s.angleBefore = b->GetAngle();
  s.velocityBefore = rb.velocity_;
}

// Something up the collider's chain changed: its fixture follows the new placement.
void PhysicsState::PlaceCollider(ColliderSlot& s) {
  const WorldPlacement wp = PlacementOf(*s.transform);
  if (wp.scale != s.scale) {
    DestroyFixture(s);
    BuildFixture(s);  // also moves the own body
  } else if (!s.host && wp.pose != s.pose) {
    s.ownBody->SetTransform(B(wp.pose.position), wp.pose.rotation * mathf::kDeg2Rad);
    s.pose = wp.pose;
  }
  KeepChain(s, *s.transform);
}

void PhysicsState::PullAfterStep() {
  for (auto& sp : bodies_) {
    BodySlot& s = *sp;
    Rigidbody2D& rb = *s.rb;
    b2Body* b = s.body;
    rb.velocity_ = {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    rb.angularVelocity_ = rb.freezeRotation_ ? 0.f : b->GetAngularVelocity() * mathf::kRad2Deg;
    Transform& t = rb.transform();
    const WorldPlacement before = PlacementOf(t);
    Pose next{{b->GetPosition().x, b->GetPosition().y},
              b->GetAngle() != s.angleBefore ? b->GetAngle() * mathf::kRad2Deg : s.current.rotation};
    s.current = next;
    rb.simPosition_ = next.position;
    rb.simRotation_ = next.rotation;
    s.written = Write(t, next, before);
  }
}

void PhysicsState::Interpolate() {
  const Time& time = world.time();
  const float alpha = mathf::Clamp01(float((time.time - time.fixedTime) / Time::kFixedDeltaTime));
  for (auto& sp : bodies_) {
    BodySlot& s = *sp;
    if (s.rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) continue;
    Transform& t = s.rb->transform();
    const WorldPlacement before = PlacementOf(t);
    if (before.pose != s.written) continue;  // code moved it: that place wins
    const Pose shown{Vec2::Lerp(s.previous.position, s.current.position, alpha),
                     mathf::Lerp(s.previous.rotation, s.current.rotation, alpha)};
    s.written = Write(t, shown, before);
  }
}

}  // namespace eng::physics_detail
