#pragma once
// What ties a collider or a body component to its Box2D fixture or body. A collider slot exists
// while its collider is enabled on an active object; a body slot while its Rigidbody2D is.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/detail/pose.h"

namespace eng {
class Collider2D;
class Object;
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace eng::physics_detail {

struct BodySlot;

struct ColliderSlot {
  Collider2D* collider = nullptr;
  const Object* object = nullptr;        // the collider's, for its life
  const Transform* transform = nullptr;  // the object's
  BodySlot* host = nullptr;     // the body it rides on; null for a static collider
  b2Body* ownBody = nullptr;    // the static body of a collider without a Rigidbody2D
  b2Fixture* fixture = nullptr;
  Pose pose;                    // pose the own body was last given
  Vec2 scale{1, 1};             // lossy scale the fixture was built with
  int layer = 0;                // layer the fixture was last filtered with
  bool rehome = true;           // look for its body again (one came or went)
  bool rebuild = true;          // shape, trigger flag or scale changed
  bool parked = false;          // its object's body is out of the simulation: no fixture
  // The placement versions up the collider's transform chain (its own first) when pose and
  // scale were last compared with the transform; while all match, neither can have changed.
  // Empty (depth 0) until compared, after the fixture changes, and for deeper chains.
  static constexpr std::size_t kChainKept = 16;
  std::array<std::uint32_t, kChainKept> chainVersions{};
  std::uint8_t chainDepth = 0;
};

struct BodySlot {
  Rigidbody2D* rb = nullptr;
  b2Body* body = nullptr;
  Pose previous;                // before the last step (interpolation)
  Pose current;                 // after the last step
  Pose written;                 // the transform's pose as we last left it
  float angleBefore = 0;        // radians, at the start of the step
  Vec2 velocityBefore;          // at the start of the step (relative velocity of collisions)
  std::vector<ColliderSlot*> colliders;
};

/// The slot a fixture belongs to (its user data).
inline ColliderSlot* SlotOf(b2Fixture* f) {
  return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer);
}

}  // namespace eng::physics_detail
