#pragma once
// The base of every panel component: the open and close sounds, and the one way all panels
// move. When the panel becomes active it plays the first swish, fades its backdrop in and pops
// its window from small to full size with an overshoot; OnFinished() runs when the pop ends.
// CloseAnimated() shrinks and fades it, then runs what the panel does on closing (usually
// UiManager's CloseUi). The animations run on unscaled time, so they play while the game is
// paused.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class CanvasGroup;
class Object;
}  // namespace eng

namespace cub {

class UiBase : public eng::Component {
 public:
  static constexpr float kOpenSeconds = 0.32f;
  static constexpr float kOpenFromScale = 0.55f;
  static constexpr float kCloseSeconds = 0.18f;
  static constexpr float kCloseToScale = 0.7f;

  /// The part that pops (the framed window); without one the panel shows at once.
  eng::Ref<eng::Object> window;
  /// Fades with the panel (the dimmed backdrop and everything on it).
  eng::Ref<eng::CanvasGroup> fade;

  /// The opening sound: the first swish, when the sound player exists.
  virtual void SoundInOpen();
  /// The end of the opening animation; nothing in the base.
  virtual void OnFinished() {}
  /// The closing sounds: click and the second swish. The base does not hide the panel.
  virtual void UiClose();
  /// The button sound.
  void PlaySoundButton();

  /// Plays the closing animation, then `then` (the panel stays where `then` leaves it).
  void CloseAnimated(std::function<void()> then);
  /// True from the start of the opening animation until OnFinished has run.
  bool opening() const { return opening_; }

  void OnEnable() override;

 private:
  void PlayOpen();
  bool opening_ = false;
  bool closing_ = false;
};

}  // namespace cub
