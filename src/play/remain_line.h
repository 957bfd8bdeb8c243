#pragma once
// A horizontal line at the object's own height, from x = -8 to x = +8, drawn by the sprite on
// the same object (stretched across). It can be narrowed from both ends in half-unit steps.
#include "platform/core/component.h"

namespace cub {

class RemainLine : public eng::Component {
 public:
  static constexpr float kHalfWidth = 8;
  float left = -kHalfWidth;
  float right = kHalfWidth;

  /// Placement by the main camera's size: height 5.8 at size 5, 6.7 at size 6 (x = 0); any
  /// other size leaves the object where the scene put it.
  void Awake() override;
  /// Narrows the line to x = step * 0.5 - 8 ... 8 - step * 0.5.
  void UpdateLine(int step);
  /// Back to -8 ... 8.
  void ResetLine();

 private:
  void Apply();
};

}  // namespace cub
