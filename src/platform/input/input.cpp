/*
 * Collects pointer and back-key events in a queue and applies them in one go at BeginFrame, so
 * what game code reads does not change in the middle of a frame. The state is one shared object
 * reached through S(). The Push functions only queue; BeginFrame first clears what lasts a single
 * frame, then replays the queue in order. ScriptedInput feeds the same queue by frame number, so
 * its Feed has to run before BeginFrame for the same frame.
 */
#include "platform/input/input.h"

#include <array>

namespace eng {
namespace {
struct Queued { enum { Down, Move, Up, Back } kind; Vec2 pos; int button; };
struct State {
  std::vector<Queued> queue;
  std::array<bool, 3> held{}, down{}, up{};
  Vec2 pos;
  bool back = false;
  std::vector<Touch> touches;
  std::function<bool(Vec2)> overUi;
};
State& S() { static State s; return s; }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[std::size_t(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[std::size_t(b)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[std::size_t(b)]; }
Vec2 Input::mousePosition() { return S().pos; }
int Input::touchCount() { return int(S().touches.size()); }
// An index out of range gives a default Touch, whose phase is Began, so callers should check
// touchCount first.
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return i >= 0 && i < int(t.size()) ? t[std::size_t(i)] : Touch{};
}
bool Input::BackKeyDown() { return S().back; }
// False as long as no query is installed.
bool Input::IsPointerOverUi() { return S().overUi && S().overUi(S().pos); }
void Input::SetPointerOverUiQuery(std::function<bool(Vec2)> q) { S().overUi = std::move(q); }

void Input::PushPointerDown(Vec2 p, int b) { S().queue.push_back({Queued::Down, p, b}); }
void Input::PushPointerMove(Vec2 p) { S().queue.push_back({Queued::Move, p, 0}); }
void Input::PushPointerUp(Vec2 p, int b) { S().queue.push_back({Queued::Up, p, b}); }
void Input::PushBackKey() { S().queue.push_back({Queued::Back, {}, 0}); }

void Input::BeginFrame() {
  auto& s = S();
  // held is not cleared: it lasts from the press until its release. A press and release in the
  // same queue leave down and up both true and held false.
  s.down = {};
  s.up = {};
  s.back = false;
  // Touches that ended last frame go away; the rest stand still unless moved.
  std::erase_if(s.touches, [](auto& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
  for (auto& q : s.queue) {
    switch (q.kind) {
      case Queued::Down:
        // Leaves before pos is set, so an event with an unknown button does not move the pointer
        // either.
        if (!ValidButton(q.button)) break;
        s.pos = q.pos;
        s.down[std::size_t(q.button)] = true;
        s.held[std::size_t(q.button)] = true;
        // Only button 0 makes a touch, and clearing first keeps the list at one touch, with finger
        // id 0.
        if (q.button == 0) { s.touches.clear(); s.touches.push_back({0, q.pos, TouchPhase::Began}); }
        break;
      case Queued::Move:
        s.pos = q.pos;
        // A touch that began in this frame keeps Began and its starting point. After Down at (10,
        // 10) and Move to (12, 10) in one queue, mousePosition is (12, 10) while the touch still
        // says (10, 10).
        for (auto& t : s.touches)
          if (t.phase != TouchPhase::Began) { t.position = q.pos; t.phase = TouchPhase::Moved; }
        break;
      case Queued::Up:
        if (!ValidButton(q.button)) break;
        s.pos = q.pos;
        s.up[std::size_t(q.button)] = true;
        s.held[std::size_t(q.button)] = false;
        // The touch stays in the list as Ended for this frame; the next BeginFrame removes it.
        if (q.button == 0)
          for (auto& t : s.touches) { t.position = q.pos; t.phase = TouchPhase::Ended; }
        break;
      case Queued::Back: s.back = true; break;
    }
  }
  s.queue.clear();
}

void Input::Reset() {
  // This also drops the pointer-over-UI query, which has to be installed again.
  S() = State{};
}

void ScriptedInput::Tap(std::uint64_t frame, Vec2 screen, std::uint64_t holdFrames) {
  events_.push_back({frame, Kind::Down, screen});
  // The release comes at least one frame after the press, so the button is seen held: a tap at
  // frame 5 with holdFrames 0 releases at frame 6.
  events_.push_back({frame + std::max<std::uint64_t>(1, holdFrames), Kind::Up, screen});
}

// Frames must match exactly, so events of a skipped frame are not played. Events stay in the list,
// and feeding the same frame number twice plays them twice.
void ScriptedInput::Feed(std::uint64_t frame) {
  for (auto& e : events_) {
    if (e.frame != frame) continue;
    switch (e.kind) {
      case Kind::Down: Input::PushPointerDown(e.screen); break;
      case Kind::Move: Input::PushPointerMove(e.screen); break;
      case Kind::Up: Input::PushPointerUp(e.screen); break;
      case Kind::Back: Input::PushBackKey(); break;
    }
  }
}

// True once the whole script lies before frame. A tap at 5 released at 6 gives false for 6 and
// true for 7; an empty script is done at once.
bool ScriptedInput::Done(std::uint64_t frame) const {
  for (auto& e : events_)
    if (e.frame >= frame) return false;
  return true;
}

}  // namespace eng
