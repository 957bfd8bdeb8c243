#pragma once
// A button: a click fires when the pointer is released over it after being pressed over it.
// Its press area is the raycast-target widgets of its object and children (an Image, or a
// HitArea for an invisible one). The target graphic is tinted while pressed or not interactable.
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor = Color::Hex(0xC8C8C8);
  Color disabledColor = Color::Hex(0xC8C8C8, 0.5f);
};

class Button : public Component {
 public:
  bool interactable = true;
  /// Tinted with the button's state; defaults to the first widget on the button's object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  /// Raised on a completed click (the game's onClick listeners).
  Event<> onClick;

  /// Interactable and no canvas group above turns interaction off.
  bool IsInteractable() const;
  /// Runs the click as if the player had tapped it (tests, keyboard).
  void Click();
  /// The pointer went down on the button and has not been released or left it.
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  friend class UiEventSystem;
  bool pressed_ = false;
};

}  // namespace eng
