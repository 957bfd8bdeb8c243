#pragma once
// The pressed and disabled looks of a panel button: pressed, it sinks a little (smaller, darker);
// not interactable, it shows the grey face and a dimmed label. Put it on the button's object.
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/picture.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace cub {

class ButtonLook : public eng::Component {
 public:
  static constexpr float kPressedScale = 0.93f;

  /// The face when the button is not interactable (the normal face is the image's own).
  eng::PictureRef disabledFace;
  eng::Ref<eng::Text> label;

  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Button> button_;
  eng::PictureRef normalFace_;
  eng::Color labelColour_;
  enum class State { Normal, Pressed, Disabled } state_ = State::Normal;
};

}  // namespace cub
