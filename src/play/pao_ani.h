#pragma once
// The cannon beside the bear: it squashes and springs back on every shot and turns towards the
// pointer while the player aims.
#include "platform/core/component.h"
#include "platform/core/curve.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class PaoAni : public eng::Component {
 public:
  /// Ease of the squash (scene); a flat-ended S-curve unless the scene sets another.
  eng::AnimationCurve curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  /// The rectangle in whose local space the pointer is measured (it must not turn with the
  /// cannon). Its units are the scene's: the game's layout gives it a scale of 0.01, so the
  /// 10-unit dead zone above its centre is 0.1 world units.
  eng::Ref<eng::Object> parent;

  /// Every shot: scale to (1.2, 0.6, 1) in 0.2 s eased by curve, then back to 1 in 0.5 s.
  void Throw();
  /// Turns the cannon's parent towards the pointer; nothing while the pointer is less than 10
  /// units above the measuring rectangle. Called by the aim line every frame while aiming.
  void LookAtRotation();

  /// The z-rotation (degrees, anticlockwise positive) that turns straight up towards `local`, a
  /// point in the measuring rectangle's space; false (degrees untouched) inside the dead zone.
  static bool AimAngle(eng::Vec2 local, float& degrees);
};

}  // namespace cub
