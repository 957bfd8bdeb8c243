#pragma once
// A 2D physics body on an object; the object's colliders ride on it. Defaults as the common
// engines have them: dynamic, mass 1 (not derived from the shapes), gravity scale 1, no drag,
// rotation free, discrete collision detection, no interpolation. Settings and velocity written
// by code reach the simulation at the start of the next physics step; velocity and position
// read back the state after the last step.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
class PhysicsState;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic, Kinematic };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };
enum class RigidbodyInterpolation2D { None, Interpolate };

class Rigidbody2D : public Component {
 public:
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  /// Switching to kinematic stops the body (velocity and spin become 0); a kinematic body
  /// moves only by its velocity or by code moving its transform, and ignores gravity and forces.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool on) { SetBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Linear velocity in units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  /// Spin in degrees per second (anticlockwise positive).
  float angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degPerSecond) { angularVelocity_ = degPerSecond; }

  /// Mass in kilograms (> 0). Default 1.
  float mass() const { return mass_; }
  void SetMass(float m);
  /// Multiplies the world's gravity for this body. Default 1.
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s) { gravityScale_ = s; }
  /// Linear and angular damping. Default 0.
  float drag() const { return drag_; }
  void SetDrag(float d) { drag_ = d < 0 ? 0 : d; }
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d) { angularDrag_ = d < 0 ? 0 : d; }
  /// Rotation frozen: the body keeps its angle whatever hits it. Default false.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  /// Continuous detection also stops this body passing through other moving bodies (against
  /// static colliders it is always on). Default discrete.
  CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D m) { detection_ = m; }
  /// Interpolate: between steps the transform is drawn between the last two step poses.
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }

  /// Force acts over the next physics step: Δv = force × step / mass. Impulse changes the
  /// velocity at once: Δv = impulse / mass. Dynamic bodies only.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

  /// The body's pose as the simulation has it (the transform may be interpolated).
  Vec2 position() const;
  /// Degrees.
  float rotation() const;
  /// True while the body is in the simulation.
  bool inSimulation() const { return slot_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::PhysicsState;

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  Vec2 velocity_{};
  float angularVelocity_ = 0;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool freezeRotation_ = false;
  bool massDirty_ = true;  // mass, type or rotation lock changed since the last push
  CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  Vec2 pendingForce_{};
  Vec2 simPosition_{};
  float simRotation_ = 0;
  physics_detail::BodySlot* slot_ = nullptr;
  std::weak_ptr<PhysicsWorld> physics_;
};

}  // namespace eng
