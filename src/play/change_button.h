#pragma once
// The swap button: a press inside its area in Playing swaps the launcher bubble and the next
// bubble (mainscript::ChangeBoost). It is an object of the field, not a UI widget: a press over
// a UI element does not reach it.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cub {

class ChangeButton : public eng::Component {
 public:
  /// Radius of the press area around the object, world units.
  float radius = 0.55f;

  /// Whether a world point lies in the press area.
  bool Contains(eng::Vec2 worldPoint) const;
  /// A press that began this frame inside the area and not over the UI: swap, when Playing.
  void Update() override;
};

}  // namespace cub
