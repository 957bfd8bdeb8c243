#pragma once
// The win banner's animation. When the banner is shown the background waits one banner width
// to the right and the text and the icon far to the right; then the text springs into the
// middle and holds, the icon comes in, swells with an elastic bounce (its effects switch on),
// holds and shrinks, and both shoot off to the left while the background slides across. When
// the background's slide ends the banner hides itself and the status becomes WinMenu.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class WinBannerAnimation : public eng::Component {
 public:
  static constexpr float kTextOffset = 1500;  // canvas units the text and icon start right of the centre
  static constexpr float kLeaveOffset = 2000;  // canvas units they leave to the left
  static constexpr float kEnter = 0.3f;
  static constexpr float kHold = 2;
  static constexpr float kExit = 0.4f;

  eng::Ref<eng::Object> winText;  // scene
  eng::Ref<eng::Object> bgImage;  // scene
  eng::Ref<eng::Object> icon;     // scene
  std::vector<eng::Ref<eng::Object>> startEffect;  // scene: switched on when the icon has swollen

  /// Half of (background width + screen width), canvas units.
  float BannerWidth() const;
  /// Lays the banner out and starts the animation.
  void OnEnable() override;

 private:
  void Animate();
};

}  // namespace cub
