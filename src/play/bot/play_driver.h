#pragma once
// Plays a level the way a player does, from a source of commands: whenever the game accepts a
// shot it takes the next command and plays it as a press and a release of the pointer (an aim
// point), or as a press on the swap button (PointerGesture). It is done once the status has reached WinProccess
// or OutOfMoves (or the commands are used up) and the field has settled. Used by the scripted
// runs (--shots), the bot (--autoplay), the tests and the benchmarks; it feeds eng::Input
// before each frame's input phase, so it works with any loop that ticks the world.
#include <cstdint>
#include <functional>
#include <optional>

#include "play/bot/pointer_gesture.h"
#include "platform/core/math.h"

namespace eng {
class World;
}

namespace cub {

struct PlayCommand {
  enum class Kind { Aim, Swap, Press };  // Press: a button at `point` (a boost), not a shot
  Kind kind = Kind::Aim;
  eng::Vec2 point;  // aim point (or the button's place) in world units, for Aim and Press
};

/// The game accepts a shot now: Playing, nothing in flight, play not blocked, the field still,
/// no destruction pending, no hop or swap running, a bubble ready in the launcher box.
bool ReadyForShot(const eng::World& w);
/// Nothing is left to happen on the field: no shot in flight, no destruction run, no falling
/// bubble, no scroll, play not blocked.
bool FieldSettled(const eng::World& w);
/// The status says the level has ended (WinProccess, OutOfMoves or a status after them).
bool LevelEnded();

class PlayDriver {
 public:
  /// Gives the next command when the game accepts one; nullopt when there are no more.
  using Source = std::function<std::optional<PlayCommand>(eng::World&)>;

  /// A run never lasts longer than this (simulated frames at 1/60 s: 30 minutes).
  static constexpr std::uint64_t kMaxFrames = 60ull * 60 * 30;

  PlayDriver(eng::World& w, Source source);
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  /// Hooks the driver in front of the world's input phase (once).
  void Install();
  /// One frame's work: called by the hook before the input phase.
  void BeforeInput();

  bool finished() const { return phase_ == Phase::Done; }
  /// Shots that left the launcher (swaps and releases that did not shoot are not counted).
  int shotsFired() const { return shotsFired_; }
  int swaps() const { return swaps_; }
  /// Called once when the run is done (the app asks the program to quit here).
  std::function<void()> onFinished;

 private:
  enum class Phase { WaitReady, Holding, Released, Settling, Done };
  void Press(const PlayCommand& c);
  void Finish();

  eng::World& world_;
  Source source_;
  Phase phase_ = Phase::WaitReady;
  PlayCommand current_;
  PointerGesture gesture_;
  int shotsFired_ = 0;
  int swaps_ = 0;
  std::uint64_t frames_ = 0;
  bool installed_ = false;
};

}  // namespace cub
