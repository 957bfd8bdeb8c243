#pragma once
// Base of the 2D colliders. A collider takes part in the simulation while it is enabled and its
// object is active. It rides on the Rigidbody2D of its own object when there is one; without
// one it is static and follows its object's transform (moved by code, or with any parent) when
// the simulation next runs. Its layer is its object's layer. Its size follows the object's
// lossy scale. Changes made inside a contact notification are applied after the step.
#include <cstdint>
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collider_shape.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;
namespace physics_detail {
struct ColliderSlot;
class PhysicsState;
}  // namespace physics_detail

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  /// Centre of the shape in the object's local space (before scale). Default (0, 0).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  /// A trigger reports contacts without a physical response. Default false.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  /// The body this collider rides on: the Rigidbody2D of its object, or null (static).
  Rigidbody2D* attachedRigidbody() const;
  /// Creation order of colliders; overlap queries list colliders in this order.
  std::uint64_t serial() const { return serial_; }
  /// True while the collider has a shape in the simulation.
  bool inSimulation() const;

  /// The shape in local space, unscaled: circle centre and radius, or box centre and size.
  struct LocalShape {
    ShapeKind kind = ShapeKind::Circle;
    Vec2 center;
    float radius = 0;  // circle
    Vec2 size;         // box
  };
  virtual LocalShape localShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Subclasses call this after changing their shape.
  void ShapeChanged();

 private:
  friend class physics_detail::PhysicsState;
  Vec2 offset_{};
  bool isTrigger_ = false;
  std::uint64_t serial_;
  physics_detail::ColliderSlot* slot_ = nullptr;
  std::weak_ptr<PhysicsWorld> physics_;
};

}  // namespace eng
