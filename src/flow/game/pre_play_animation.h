#pragma once
// The ready-go banner's animation. When the banner is shown the text waits far to the right
// and the background one banner width to the right; 0.6 s later the text springs into the
// middle, holds, and shoots off to the left while the background slides across. When the
// background's slide ends the status becomes Tutorial and the banner hides itself.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class PrePlayAnimation : public eng::Component {
 public:
  static constexpr float kTextOffset = 2000;  // canvas units the text starts right of the centre
  static constexpr float kStartDelay = 0.6f;  // seconds after showing

  eng::Ref<eng::Object> readyGoText;  // scene
  eng::Ref<eng::Object> bgImage;      // scene
  float enter = 0.3f;
  float wait = 0.5f;
  float leave = 0.2f;

  /// Half of (background width + screen width), canvas units.
  float BannerWidth() const;
  /// Lays the banner out and starts the animation after kStartDelay.
  void OnEnable() override;
  /// The animation itself.
  void Animate();
};

}  // namespace cub
