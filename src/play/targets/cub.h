#pragma once
// A freed cub. It is made where its bubble was when the bubble leaves for the target icon, and
// parachutes in a straight line, in 2.1 seconds, to a random point in the lower right of the
// screen, where it lands, shows its shadow and stays for the rest of the level.
#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
class Animator;
class SkeletonAnimation;
class SortingGroup;
}  // namespace eng

namespace cub {

class Cub : public eng::Component {
 public:
  static constexpr float kFallSeconds = 2.1f;

  eng::Ref<eng::Object> shadow;     // shown on landing
  eng::Ref<eng::Object> parachute;  // hidden on landing
  eng::Ref<eng::Animator> anim;     // gets the trigger "idle" on landing
  eng::Ref<eng::SkeletonAnimation> litteKuma;  // plays "2" on landing
  eng::Ref<eng::SortingGroup> sg;   // cubs further right are drawn on top
  /// The landing rectangle's corners.
  std::array<eng::Vec2, 2> _randomPos{};
  eng::Vec3 _targetPos;             // the landing point (depth = its height)

  bool landed() const { return landed_; }

  /// Pop and baby sounds, then the fall.
  void Start() override;
  /// The fall: every physics step the cub is placed on the line to its landing point.
  eng::Co Fall();
  /// Landing: animations, shadow on, parachute off, exactly on the landing point, upright.
  void Land();

 private:
  bool landed_ = false;
};

}  // namespace cub
