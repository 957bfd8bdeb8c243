#pragma once
// The score bar of the game screen: a filled image whose fill shows the level score as a
// fraction of the three-star score, capped at full, with the three star marks placed along it
// at the level's thresholds (the level controller tells it where).
#include <array>
#include <optional>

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

  /// The star marks, placed at star1, star2, star3 of star3 across their parent's rectangle (the
  /// gauge's track, so that a mark at 1/2 sits where a half-full gauge ends).
  std::array<eng::Ref<eng::Object>, 3> marks;

  /// Shows fraction (0 = empty, 1 = full; clamped, NaN reads as empty).
  void UpdateDisplay(float fraction);
  /// The fraction last shown.
  float Shown() const { return shown_; }

  void Awake() override;
  /// Places the three marks at these fractions of the gauge (each clamped to 0..1). Only new
  /// fractions move the marks: a mark that has left its place (a star being celebrated flies
  /// out and back) is not pulled back while the thresholds stay the same.
  void PlaceMarks(std::array<float, 3> fractions);

 private:
  float shown_ = 0;
  std::optional<std::array<float, 3>> placed_;
};

}  // namespace cub
