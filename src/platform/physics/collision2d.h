#pragma once
// What a collision notification tells one of the two objects. The names follow the common
// engines: `collider` is the OTHER object's collider, `otherCollider` is this object's own.
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Object;
class Transform;

struct ContactPoint2D {
  Vec2 point;            // world position of the contact
  Vec2 normal;           // unit, pointing from the other collider towards this one
  float separation = 0;  // negative when the shapes overlap
};

struct Collision2D {
  Collider2D* collider = nullptr;          // the other object's collider
  Collider2D* otherCollider = nullptr;     // this object's collider
  Rigidbody2D* rigidbody = nullptr;        // the other's body, null when it is static
  Rigidbody2D* otherRigidbody = nullptr;   // this object's body
  Vec2 relativeVelocity;                   // other's velocity minus this one's, before the step
  std::vector<ContactPoint2D> contacts;    // empty for an exit

  /// The other object.
  Object& gameObject() const;
  Transform& transform() const;
};

}  // namespace eng
