#pragma once
// Base of every behaviour attached to a scene object. The lifecycle follows the common engines:
// Awake when created (after the whole template is built), OnEnable/OnDisable as the component
// becomes active-and-enabled or stops being so, Start once before the first Update, OnDestroy
// when the object is removed at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider2D;
struct Collision2D;

class Component : public Destroyable, public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  /// Enables or disables this component alone; its sequences keep running either way.
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool IsDestroyed() const override { return destroyed_; }

  /// Runs a sequence owned by this component: its code runs at once up to the first wait. It
  /// stops when the object is destroyed or deactivated (not when only this component is disabled).
  SequenceHandle StartSequence(Co co);
  void StopSequence(const SequenceHandle& s);
  void StopAllSequences();

  template <class T> Ref<T> ref() { return Ref<T>(std::static_pointer_cast<T>(shared_from_this())); }

  // Lifecycle notifications; override what you need. The empty per-frame ones note that they
  // were not overridden, so the world stops calling them (see World::RunPhase).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { notOverridden_ |= kNoUpdate; }
  virtual void FixedUpdate() { notOverridden_ |= kNoFixedUpdate; }
  virtual void LateUpdate() { notOverridden_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  // Contact notifications (sent by the physics layer, also to disabled components).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*c*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*c*/) {}

 protected:
  /// The world stops calling this component's Update after the current pass, for good: for a
  /// component that overrides Update but knows it will have no per-frame work again.
  void StopUpdates() { notOverridden_ |= kNoUpdate; }

 private:
  friend class Object;
  friend class World;
  void CancelSequences();

  static constexpr std::uint8_t kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4;
  std::uint8_t notOverridden_ = 0;  // which of the per-frame callbacks are the empty defaults
  bool removing_ = false;  // being taken out of the world's lists (end of the frame)
  std::uint64_t order_ = 0;  // attach order in its world (the per-frame lists keep it)
  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool parked_ = false;  // found disabled by a start pass: out of the world's start list until enabled
  bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool destroyedNotified_ = false;  // OnDestroy ran
  std::vector<std::shared_ptr<SequenceState>> sequences_;
};

}  // namespace eng
