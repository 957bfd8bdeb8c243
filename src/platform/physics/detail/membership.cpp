// Which colliders and bodies are in the simulation, and their Box2D fixtures and bodies.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/detail/physics_state.h"
#include "platform/physics/rigidbody2d.h"

namespace eng::physics_detail {
namespace {

constexpr float kMinExtent = 0.0005f;  // Box2D refuses shapes without area
constexpr float kFriction = 0.4f;      // the common engines' default material, no bounce

b2Vec2 B(Vec2 v) { return {v.x, v.y}; }

bool Wanted(const Component& c) { return !c.IsDestroyed() && c.isActiveAndEnabled(); }

// For partition_point: colliders_ is kept sorted by serial, so a binary search finds both the
// insertion place and an existing slot.
auto BySerial(std::uint64_t serial) {
  return [serial](const std::unique_ptr<ColliderSlot>& s) { return s->collider->serial() < serial; };
}

}  // namespace

PhysicsState::PhysicsState(World& w) : world(w), b2(b2Vec2(0.f, -9.81f)), filter_(matrix) {
  b2.SetContactFilter(&filter_);
  b2.SetAllowSleeping(false);  // a sleeping body would miss trigger exits
}

// The components can outlive this state, so their slot_ pointers are cleared before the slots they
// point to are freed.
PhysicsState::~PhysicsState() {
  for (auto& s : colliders_) s->collider->slot_ = nullptr;
  for (auto& s : bodies_) s->rb->slot_ = nullptr;
  contacts_.Clear();
}

std::size_t PhysicsState::colliderCount() const {
  return std::size_t(std::count_if(colliders_.begin(), colliders_.end(), [](auto& s) { return s->fixture != nullptr; }));
}

// ---- colliders -------------------------------------------------------------------------------

void PhysicsState::Reconcile(Collider2D& c) {
  ++changes_;
  // During a dispatch the request is only noted, as a weak pointer, and ApplyQueued runs it later
  // against whatever state the component has by then.
  if (dispatching_) {
    queued_.push_back(c.weak_from_this());
    return;
  }
  if (!Wanted(c)) {
    if (c.slot_) RemoveCollider(*c.slot_, true);
    return;
  }
  if (!c.slot_) AddCollider(c);
  else ReconcileFixture(*c.slot_);
}

void PhysicsState::ShapeChanged(Collider2D& c) {
  ++changes_;
  if (!c.slot_) return;
  // The flag stays on the slot, so a rebuild asked for during a dispatch is still done when the
  // queued Reconcile runs.
  c.slot_->rebuild = true;
  Reconcile(c);
}

// Unlike Reconcile this acts at once, even during a dispatch, and sends no exits.
void PhysicsState::Forget(Collider2D& c) {
  ++changes_;
  if (c.slot_) RemoveCollider(*c.slot_, false);
}

void PhysicsState::AddCollider(Collider2D& c) {
  auto slot = std::make_unique<ColliderSlot>();
  slot->collider = &c;
  slot->object = &c.object();
  slot->transform = &c.transform();
  c.slot_ = slot.get();
  auto at = std::partition_point(colliders_.begin(), colliders_.end(), BySerial(c.serial()));
  ColliderSlot& s = **colliders_.insert(at, std::move(slot));
  ReconcileFixture(s);
}

// The order matters: contacts_ drops the pairs while the slot still exists, DestroyFixture needs
// s.host to redo that body's mass, and the erase comes last because it frees s.
void PhysicsState::RemoveCollider(ColliderSlot& s, bool notify) {
  contacts_.Forget(&s, notify);
  DestroyFixture(s);
  if (s.ownBody) b2.DestroyBody(s.ownBody);
  if (s.host) std::erase(s.host->colliders, &s);
  s.collider->slot_ = nullptr;
  auto at = std::partition_point(colliders_.begin(), colliders_.end(), BySerial(s.collider->serial()));
  if (at != colliders_.end() && at->get() == &s) colliders_.erase(at);
}

// Brings the fixture in line with the slot's flags: rehome looks up the body to ride on again,
// rebuild forces a new fixture, and with neither set an existing fixture is left alone.
void PhysicsState::ReconcileFixture(ColliderSlot& s) {
  if (s.rehome) {
    s.rehome = false;
    Rigidbody2D* rb = s.collider->object().GetComponent<Rigidbody2D>();
    BodySlot* host = rb ? rb->slot_ : nullptr;
    // Parked means the object has a Rigidbody2D that is not in the simulation: the collider keeps
    // its slot but has neither fixture nor static body.
    const bool parked = rb && !host;
    if (host != s.host || parked != s.parked) {
      // Must run before s.host changes, so that the old host's mass is recomputed without this
      // fixture.
      DestroyFixture(s);
      if (s.host) std::erase(s.host->colliders, &s);
      s.host = host;
      if (host) host->colliders.push_back(&s);
      s.parked = parked;
      s.rebuild = true;
    }
  }
  if (s.parked) {
    DestroyFixture(s);
    if (s.ownBody) { b2.DestroyBody(s.ownBody); s.ownBody = nullptr; }
    return;
  }
  if (s.rebuild || !s.fixture) {
    DestroyFixture(s);
    BuildFixture(s);
  }
}

void PhysicsState::BuildFixture(ColliderSlot& s) {
  s.chainDepth = 0;
  Collider2D& c = *s.collider;
  const WorldPlacement wp = PlacementOf(c.transform());
  b2Body* body = nullptr;
  if (s.host) {
    if (s.ownBody) { b2.DestroyBody(s.ownBody); s.ownBody = nullptr; }
    body = s.host->body;
  } else {
    if (!s.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = B(wp.pose.position);
      def.angle = wp.pose.rotation * mathf::kDeg2Rad;
      s.ownBody = b2.CreateBody(&def);
    } else if (s.pose != wp.pose) {
      // A static body is moved rather than made again, and only when the object's pose differs
      // from the one last applied.
      s.ownBody->SetTransform(B(wp.pose.position), wp.pose.rotation * mathf::kDeg2Rad);
    }
    s.pose = wp.pose;
    body = s.ownBody;
  }

  // The shape in the body's frame: the body sits at the object's pose, so only scale applies.
  const Collider2D::LocalShape ls = c.localShape();
  const Vec2 center{ls.center.x * wp.scale.x, ls.center.y * wp.scale.y};
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fd;
  if (ls.kind == ShapeKind::Circle) {
    circle.m_p = B(center);
    // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 under scale (2, -3)
    // gives 1.5.
    circle.m_radius = std::max(ls.radius * std::max(std::fabs(wp.scale.x), std::fabs(wp.scale.y)), kMinExtent);
    fd.shape = &circle;
  } else {
    // SetAsBox takes half extents, which must be positive even when the scale mirrors: width 2
    // under scale -3 gives 3.
    box.SetAsBox(std::max(std::fabs(ls.size.x * wp.scale.x) / 2, kMinExtent),
                 std::max(std::fabs(ls.size.y * wp.scale.y) / 2, kMinExtent), B(center), 0.f);
    fd.shape = &box;
  }
  fd.isSensor = c.isTrigger();
  fd.density = c.isTrigger() ? 0.f : 1.f;  // only solids place the centre of mass
  fd.friction = kFriction;
  fd.restitution = 0;
  // The fixture leads back to its slot through this pointer, so the slot must stay at one address;
  // colliders_ holds unique_ptrs, and its insertions and erasures don't move the slots.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
  s.fixture = body->CreateFixture(&fd);
  s.scale = wp.scale;
  s.layer = c.object().layer();
  s.rebuild = false;
  // Box2D recomputes the body's mass from density when a solid fixture is added, so the set mass
  // has to be applied again.
  if (s.host) ApplyMass(*s.host);
}

void PhysicsState::DestroyFixture(ColliderSlot& s) {
  s.chainDepth = 0;
  if (!s.fixture) return;
  s.fixture->GetBody()->DestroyFixture(s.fixture);
  s.fixture = nullptr;
  if (s.host) ApplyMass(*s.host);
}

// ---- bodies ----------------------------------------------------------------------------------

void PhysicsState::Reconcile(Rigidbody2D& rb) {
  ++changes_;
  if (dispatching_) {
    queued_.push_back(rb.weak_from_this());
    return;
  }
  if (!Wanted(rb)) {
    if (rb.slot_) RemoveBody(*rb.slot_);
    return;
  }
  if (!rb.slot_) AddBody(rb);
}

void PhysicsState::Forget(Rigidbody2D& rb) {
  ++changes_;
  if (!rb.slot_) return;
  BodySlot& s = *rb.slot_;
  // The riders keep their slots but are not reconciled here; rehome makes the next
  // ReconcileFixture look for a host again.
  for (ColliderSlot* cs : s.colliders) {
    cs->fixture = nullptr;  // destroyed with the body
    cs->host = nullptr;
    cs->rehome = true;
  }
  b2.DestroyBody(s.body);
  rb.slot_ = nullptr;
  std::erase_if(bodies_, [&s](auto& p) { return p.get() == &s; });
}

void PhysicsState::AddBody(Rigidbody2D& rb) {
  auto slot = std::make_unique<BodySlot>();
  BodySlot& s = *slot;
  s.rb = &rb;
  // Set before the colliders are rehomed below, since ReconcileFixture finds its host through
  // rb->slot_ and would park them otherwise.
  rb.slot_ = &s;
  const WorldPlacement wp = PlacementOf(rb.transform());
  b2BodyDef def;
  def.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  def.position = B(wp.pose.position);
  def.angle = wp.pose.rotation * mathf::kDeg2Rad;
  def.linearVelocity = B(rb.velocity_);
  def.angularVelocity = rb.freezeRotation_ ? 0.f : rb.angularVelocity_ * mathf::kDeg2Rad;
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
  def.allowSleep = false;
  s.body = b2.CreateBody(&def);
  s.previous = s.current = s.written = wp.pose;
  rb.simPosition_ = wp.pose.position;
  rb.simRotation_ = wp.pose.rotation;
  bodies_.push_back(std::move(slot));
  ApplyMass(s);
  rb.massDirty_ = false;
  // The object's colliders move from their static bodies onto this one.
  for (Collider2D* c : rb.object().GetComponents<Collider2D>())
    if (c->slot_) {
      c->slot_->rehome = true;
      ReconcileFixture(*c->slot_);
    }
}

void PhysicsState::RemoveBody(BodySlot& s) {
  // Taken out of the slot first, because the slot is freed before the riders are reconciled at the
  // end.
  std::vector<ColliderSlot*> riders = std::move(s.colliders);
  s.colliders.clear();
  for (ColliderSlot* cs : riders) {
    // Destroyed directly rather than through DestroyFixture, which would recompute the mass of a
    // body about to go.
    if (cs->fixture) s.body->DestroyFixture(cs->fixture);
    cs->fixture = nullptr;
    cs->host = nullptr;
    cs->rehome = true;
  }
  b2.DestroyBody(s.body);
  s.rb->slot_ = nullptr;
  std::erase_if(bodies_, [&s](auto& p) { return p.get() == &s; });
  // Riders become static where they are (or leave, if they are going too).
  for (ColliderSlot* cs : riders) Reconcile(*cs->collider);
}

void PhysicsState::ApplyMass(BodySlot& s) {
  b2Body* b = s.body;
  if (b->GetType() != b2_dynamicBody) return;  // Box2D gives kinematic bodies no mass
  // Box2D derives mass from density and area; the common engines give a body mass 1 whatever
  // its size. Keep the shapes' centre of mass and scale their inertia to the set mass.
  b->ResetMassData();
  // Box2D gives inertia about the body's origin, so the centre's share is taken off, the rest
  // scaled, and the share added back for the new mass. A 2 by 1 box centred at (1, 0) has mass 2
  // and I 2.83, 0.83 of it about its centre; with mass 6 that becomes 2.5 + 6 = 8.5. With sensors
  // alone md.mass is 0 and the inertia stays 0.
  b2MassData md;
  b->GetMassData(&md);
  const float m = s.rb->mass_;
  const float c2 = b2Dot(md.center, md.center);
  const float inertia = md.mass > 0 ? (md.I - md.mass * c2) * (m / md.mass) : 0.f;
  md.mass = m;
  md.I = inertia + m * c2;
  if (md.I - m * c2 <= 0) md.I = 0;  // no rotational inertia (Box2D asserts on a non-positive one)
  b->SetMassData(&md);
}

void PhysicsState::ApplyQueued() {
  // The list is moved out first, so a Reconcile that queues again cannot disturb the loop.
  // Components that have died are skipped, and one queued twice is harmless: the second pass finds
  // its state already settled.
  auto queued = std::move(queued_);
  queued_.clear();
  for (auto& w : queued) {
    auto c = w.lock();
    if (!c) continue;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) Reconcile(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(c.get())) Reconcile(*col);
  }
}

}  // namespace eng::physics_detail
