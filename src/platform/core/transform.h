#pragma once
// Placement of a scene object in its parent: position (with z for depth), rotation about z in
// degrees (positive turns anticlockwise in a y-up view), and scale. World values are derived by
// walking the parent chain; there is no cache to go stale.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { Note(localPosition_ != p); localPosition_ = p; }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { Note(localRotation_ != degrees); localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { Note(localScale_ != s); localScale_ = s; }

  /// Moves with every change of the local placement (a write of an equal value is none; only a
  /// zero's sign can differ then) and every change of parent. A world value derived from a chain
  /// compares equal to what it was while each transform up the chain has the version it had
  /// then: an unchanged version also means an unchanged parent, so the chain is the same.
  std::uint32_t placementVersion() const { return version_; }

  /// World position (z included).
  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World rotation about z, degrees.
  float rotation() const;
  void SetRotation(float worldDegrees);
  /// Product of the scales up the chain (the common engines' "lossy scale").
  Vec3 lossyScale() const;

  /// Maps a point from this transform's local space to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Maps a direction (rotation only).
  Vec2 TransformDirection(Vec2 local) const;
  /// Unit vectors of this transform in world space.
  Vec2 right() const { return TransformDirection({1, 0}); }
  Vec2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with keepWorld the world placement stays as it was. Null makes it a root.
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return int(children_.size()); }
  Transform& GetChild(int i) const { return *children_[std::size_t(i)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();
  /// Child by path below this transform ("Pot" or "CanvasPot/Pot"); also finds inactive ones.
  Transform* Find(std::string_view path) const;
  /// True when this is t or below it.
  bool IsChildOf(const Transform& t) const;

 private:
  friend class Object;
  friend class World;
  void DetachFromParent();
  void Note(bool changed) { version_ += changed ? 1u : 0u; }

  Object& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  std::uint32_t version_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace eng
