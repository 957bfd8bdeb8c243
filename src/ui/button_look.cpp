/*
 * Awake remembers the image's sprite and the label's colour as the normal look. LateUpdate then
 * polls the button and rewrites scale, sprite and label colour only when the state has changed.
 */
#include "ui/button_look.h"

#include "platform/core/object.h"
#include "platform/render/button.h"
#include "platform/render/image.h"
#include "platform/render/text.h"

namespace cub {

void ButtonLook::Awake() {
  if (auto* b = object().GetComponent<eng::Button>()) {
    button_ = b->ref<eng::Button>();
    // The look is ours: no tint over it, except the pressed darkening below.
    b->colors.disabledColor = eng::Color::White();
  }
  if (auto* img = object().GetComponent<eng::Image>()) normalFace_ = img->sprite;
  if (auto* t = label.get()) labelColour_ = t->color;
}

void ButtonLook::LateUpdate() {
  eng::Button* b = button_.get();
  if (!b) return;
  // Interactability is tested first, so a button disabled while held down shows Disabled, not
  // Pressed.
  const State now = !b->IsInteractable() ? State::Disabled : b->isPressed() ? State::Pressed : State::Normal;
  if (now == state_) return;
  state_ = now;
  const float s = now == State::Pressed ? kPressedScale : 1.f;
  transform().SetLocalScale({s, s, 1});
  // Without a disabledFace the normal sprite stays, and only the label dims.
  if (auto* img = object().GetComponent<eng::Image>()) img->sprite = now == State::Disabled && disabledFace ? disabledFace : normalFace_;
  if (auto* t = label.get()) {
    t->color = labelColour_;
    if (now == State::Disabled) t->color = eng::Color{0.85f, 0.85f, 0.85f, 0.8f};
  }
}

}  // namespace cub
