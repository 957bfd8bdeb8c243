/*
 * Spreads one pointer gesture over several frames of eng::Input events. Press or Drag starts it
 * and notes the limit left, Step must then run once a frame until it returns true, and
 * LaunchedAShot compares against the noted amount.
 */
#include "play/bot/pointer_gesture.h"

#include "field/level_data.h"
#include "play/change_button.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace cub {

eng::Vec2 WorldToScreen(const eng::World& w, eng::Vec2 p) {
  const eng::Camera* cam = eng::Camera::main(w);
  if (!cam) return p;
  eng::Vec3 s = cam->WorldToScreenPoint({p.x, p.y, 0});
  return {s.x, s.y};
}

eng::Vec2 SwapButtonOnScreen(const eng::World& w) {
  const auto* button = w.FindObjectOfType<ChangeButton>();
  return WorldToScreen(w, button ? eng::Vec2(button->transform().position()) : eng::Vec2{});
}

void PointerGesture::Press(eng::Vec2 screen) {
  at_ = screen;
  frames_ = 0;
  slide_ = 0;
  movesBefore_ = LevelData::LimitAmount();
  eng::Input::PushPointerDown(at_);
}

void PointerGesture::Drag(eng::Vec2 from, eng::Vec2 to, int frames) {
  Press(from);
  from_ = from;
  to_ = to;
  slide_ = frames;
}

bool PointerGesture::Step() {
  // A slide of 15 frames moves on steps 1 to 15, the last landing exactly on to_, and lets go on
  // step 16. A held press lets go on its second step.
  if (slide_ > 0) {
    if (++frames_ <= slide_) {
      at_ = eng::Vec2::Lerp(from_, to_, float(frames_) / float(slide_));
      eng::Input::PushPointerMove(at_);
      return false;
    }
  } else if (++frames_ < kHoldFrames) {
    return false;
  }
  eng::Input::PushPointerUp(at_);
  return true;
}

bool PointerGesture::LaunchedAShot() const {
  const mainscript* ms = mainscript::Instance();
  return LevelData::LimitAmount() < movesBefore_ || (ms && ms->newBall);
}

}  // namespace cub
