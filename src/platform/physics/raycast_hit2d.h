#pragma once
// One hit of a ray or line cast. The collider pointer is valid until the end of the frame;
// hold a Ref to keep it longer.
#include "platform/core/math.h"

namespace eng {

class Collider2D;
class Object;
class Transform;
class Rigidbody2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;                      // where the ray enters the shape (the origin if it starts inside)
  Vec2 normal;                     // surface normal there (minus the direction if it starts inside)
  float distance = 0;              // from the origin along the ray
  float fraction = 0;              // distance / cast length (0 for an unbounded ray)

  explicit operator bool() const { return collider != nullptr; }
  /// The hit object, its transform and body; null when nothing was hit.
  Object* object() const;
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
};

}  // namespace eng
