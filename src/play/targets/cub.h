#pragma once
// A freed cub. It is made where its bubble was when the bubble leaves for the target icon, and
// parachutes in a straight line, in 2.1 seconds, to a random point in the lower right of the
// screen, where it lands, shows its shadow and stays for the rest of the level.
//
// The landing point is drawn in the landing rectangle as the Part draws it (x, then y, from the
// game's random source). When a cub freed earlier already stands there (their footprints
// overlap), further points are drawn, up to kLandingTries, from a source of the cub's own seeded
// by that first draw, and the first free one is taken; when none is free (a crowded level), the
// one farthest from the others. The game's random source gives exactly two numbers per cub
// either way, so the rest of the level plays the same.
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
  /// Landing points drawn at most for one cub.
  static constexpr int kLandingTries = 40;

  eng::Ref<eng::Object> shadow;     // shown on landing
  eng::Ref<eng::Object> parachute;  // hidden on landing
  eng::Ref<eng::Animator> anim;     // gets the trigger "idle" on landing
  eng::Ref<eng::SkeletonAnimation> litteKuma;  // plays "2" on landing
  eng::Ref<eng::SortingGroup> sg;   // cubs further right are drawn on top
  /// The landing rectangle's corners.
  std::array<eng::Vec2, 2> _randomPos{};
  eng::Vec3 _targetPos;             // the landing point (depth = its height)
  /// The landed cub's size, world units: two cubs whose landing points are closer than this on
  /// both axes stand in each other. The generated cub's ink (70 x 91 of its 96 x 112 pixels) at
  /// the template's scale of 0.5.
  eng::Vec2 footprint{0.36f, 0.46f};

  bool landed() const { return landed_; }
  /// Whether the landing point has been chosen (at the start of the fall).
  bool landingChosen() const { return landingChosen_; }

  /// Pop and baby sounds, then the fall.
  void Start() override;
  /// The fall: every physics step the cub is placed on the line to its landing point.
  eng::Co Fall();
  /// Landing: animations, shadow on, parachute off, exactly on the landing point, upright.
  void Land();

 private:
  /// The landing point: the Part's draw, spread away from the cubs already down or falling.
  eng::Vec2 ChooseLandingPoint();

  bool landed_ = false;
  bool landingChosen_ = false;
};

}  // namespace cub
