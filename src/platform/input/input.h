#pragma once
// The pointer (mouse or first finger), touches and the back key, as the game reads them each
// frame. Screen positions are in pixels with the origin at the lower left (y up). A backend
// (SDL window or a script) feeds events; the world's input phase turns them into this frame's
// state, so "down this frame" holds for exactly one frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Read by game code.
  /// Button 0 is the pointer; others are mouse buttons on the desktop.
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  static bool GetMouseButton(int button = 0);
  static Vec2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int i);
  /// The device back key (Escape on the desktop) went down this frame.
  static bool BackKeyDown();
  /// True when the pointer is over a UI element that takes pointer hits.
  static bool IsPointerOverUi();
  /// The UI layer installs the test behind IsPointerOverUi.
  static void SetPointerOverUiQuery(std::function<bool(Vec2)> q);

  // Fed by a backend; applied at the next BeginFrame.
  static void PushPointerDown(Vec2 screen, int button = 0);
  static void PushPointerMove(Vec2 screen);
  static void PushPointerUp(Vec2 screen, int button = 0);
  static void PushBackKey();

  /// Called once a frame, in the world's input phase.
  static void BeginFrame();
  /// Forgets all state and queued events (a new process, for tests).
  static void Reset();
};

/// Plays pointer events scripted by frame number; for headless runs and tests.
class ScriptedInput {
 public:
  enum class Kind { Down, Move, Up, Back };
  struct Event { std::uint64_t frame; Kind kind; Vec2 screen; };
  void Add(Event e) { events_.push_back(e); }
  /// A press and release at one point, the release `holdFrames` later.
  void Tap(std::uint64_t frame, Vec2 screen, std::uint64_t holdFrames = 1);
  /// Pushes the events of this frame into Input (call before the input phase).
  void Feed(std::uint64_t frame);
  bool Done(std::uint64_t frame) const;
 private:
  std::vector<Event> events_;
};

}  // namespace eng
