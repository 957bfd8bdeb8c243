// Convenience look-ups of hits and collisions.
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/raycast_hit2d.h"

namespace eng {

// Needs collider to be set; a default-constructed Collision2D has none.
Object& Collision2D::gameObject() const { return collider->object(); }
Transform& Collision2D::transform() const { return collider->object().transform(); }

// A hit without a collider gives null from all three look-ups; rigidbody is null as well when the
// collider is static.
Object* RaycastHit2D::object() const { return collider ? &collider->object() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->object().transform() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace eng
