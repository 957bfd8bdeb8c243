#pragma once
// The score bar of the game screen: a filled image whose fill shows the level score as a
// fraction of the three-star score, capped at full, with the three star marks placed along it
// at the level's thresholds (the level controller tells it where).
#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Image;
class Object;
}

namespace cub {

class ProgressBarScript : public eng::Component {
 public:
  /// The gauge; found as the first Image below this object when not set.
  eng::Ref<eng::Image> fill;

  /// The star marks (children of the bar), placed at star1, star2, star3 of star3.
  std::array<eng::Ref<eng::Object>, 3> marks;

  /// Shows fraction (0 = empty, 1 = full; clamped, NaN reads as empty).
  void UpdateDisplay(float fraction);
  /// The fraction last shown.
  float Shown() const { return shown_; }

  void Awake() override;
  /// Places the three marks at these fractions of the bar (each clamped to 0..1).
  void PlaceMarks(std::array<float, 3> fractions);

 private:
  float shown_ = 0;
};

}  // namespace cub
