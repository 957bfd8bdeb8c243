#pragma once
// One press of the pointer as a finger makes it, for the programs that play the game (the bot's
// driver, the whole-game bot, the script player): down at a screen point, held a couple of frames or slid along a
// line one move a frame, then up. Step() runs once a frame from a hook in front of the input
// phase, so each event counts in the frame it is pushed. The frame after the release,
// LaunchedAShot() tells whether the press shot a bubble.
#include "platform/core/math.h"

namespace eng {
class World;
}

namespace cub {

/// A world point on the screen (pixels, y up) through the main camera; the point itself when
/// there is no camera.
eng::Vec2 WorldToScreen(const eng::World& w, eng::Vec2 worldPoint);
/// The swap button's place on the screen (the world origin's when there is no button).
eng::Vec2 SwapButtonOnScreen(const eng::World& w);

class PointerGesture {
 public:
  /// Frames the pointer is held before the release: the aim line is computed in each of them,
  /// so a shot follows a line computed twice at the same point (as when a finger rests).
  static constexpr int kHoldFrames = 2;
  /// Frames a drag slides over, one finger move each (a quarter second at 60 frames a second).
  static constexpr int kDragFrames = 15;

  /// The pointer goes down at `screen` now, to be held; the moves left are noted.
  void Press(eng::Vec2 screen);
  /// The pointer goes down at `from` now and slides to `to` over `frames` frames.
  void Drag(eng::Vec2 from, eng::Vec2 to, int frames);
  /// One frame of the gesture: false while it holds or slides, true in the frame it lets go.
  bool Step();
  /// Once the release has been read: whether it shot a bubble (a move was spent, or one flies).
  bool LaunchedAShot() const;
  /// Where the pointer is (screen pixels).
  eng::Vec2 at() const { return at_; }

 private:
  eng::Vec2 at_, from_, to_;
  int frames_ = 0;  // frames held so far
  int slide_ = 0;   // frames of the slide; 0 for a press held in place
  float movesBefore_ = 0;
};

}  // namespace cub
