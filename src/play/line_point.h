#pragma once
// One dot of the aim line. While the player aims it crawls from its own place towards the next
// dot's place at 1.7 units a second and jumps back when it gets there, so the dots flow from
// the launcher towards the target while the pointer rests.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class DrawLine;

class LinePoint : public eng::Component {
 public:
  static constexpr float Speed = 1.7f;  // world units per second

  eng::Vec2 startPoint;
  eng::Vec2 nextPoint;
  eng::Ref<eng::Object> outSide;  // outline, shown only with the aiming boost
  eng::Ref<DrawLine> _drawLine;

  /// Tints the dot.
  void SetColor(eng::Color c);

  /// Moves to the launcher's place (DrawLine::waypoints[0]); finds the child "outSide".
  void Awake() override;
  /// The crawl, while the aim line draws: a dot with nowhere to go hides itself.
  void Update() override;
};

}  // namespace cub
