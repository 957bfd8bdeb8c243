#pragma once
// Plays a --script (or --shots) file the way a player would, one command after another
// whenever the game can take it: shots and swaps when the launcher is ready, taps as a press and
// a release of the pointer on the button (or tap target) once it shows, the back key, waits in
// game time, waits for a status, screenshots of the frame, quit. It feeds eng::Input before each
// frame's input phase, so it works with the window and the headless loop alike.
//
// With `endsWithLevel` (the --shots behaviour) the run ends once the level has ended; otherwise
// it goes on through the panels after the level. Either way it ends when the commands are used
// up and the field has settled, or at `quit`. A tap whose button does not show within
// kTapTimeout seconds, a shot with no level to take it for as long, or a command still open when
// the frame budget runs out, fails the run with the command's line.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shot_script.h"
#include "play/bot/pointer_gesture.h"
#include "platform/core/math.h"

namespace eng {
class World;
}

namespace cub {

class ScriptPlayer {
 public:
  static constexpr float kTapTimeout = 10;

  ScriptPlayer(eng::World& w, std::vector<ShotCommand> commands, bool endsWithLevel);
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  /// Writes the frame as a PNG; returns false on failure (the app passes the platform's).
  std::function<bool(const std::string& file)> takeScreenshot;
  /// Called once when the run is done or failed (the app asks the program to quit here).
  std::function<void()> onFinished;

  /// Hooks the player in front of the world's input phase and after drawing (once); the player
  /// must outlive the world.
  void Install();
  /// One frame's work before the input phase.
  void BeforeInput();

  bool finished() const { return phase_ == Phase::Done; }
  /// The reason the run failed ("script line 4: ..."), or empty.
  const std::string& failure() const { return failure_; }
  int shotsFired() const { return shotsFired_; }
  /// True when the script itself ended the run (`quit`).
  bool quit() const { return quit_; }
  /// "script line N: ..." when the run ended (the frame budget) with a command still open.
  std::string Unfinished() const;

 private:
  enum class Phase { Next, Waiting, Holding, Released, Settling, Done };
  const ShotCommand* Current() const { return index_ < commands_.size() ? &commands_[index_] : nullptr; }
  // Starts the current command; false while it cannot be taken yet.
  bool TryStart(const ShotCommand& c);
  bool WaitForALevel();
  /// Closes level 1's tutorial panel when it shows (true then).
  bool TapAwayTutorial();
  void Press(eng::Vec2 screen, bool countsMove);
  void Advance();
  void Fail(std::string why);
  void Finish();
  void AfterDraw();

  eng::World& world_;
  std::vector<ShotCommand> commands_;
  bool endsWithLevel_;
  std::size_t index_ = 0;
  Phase phase_ = Phase::Next;
  double startedAt_ = 0;  // when the current command began waiting (unscaled: waits run on while paused)
  PointerGesture gesture_;
  bool pressIsShot_ = false;  // the press is a shot (counted in shotsFired when it launched)
  int shotsFired_ = 0;
  std::uint64_t frames_ = 0;
  std::optional<std::string> pendingShot_;
  std::string failure_;
  bool installed_ = false;
  bool quit_ = false;
};

}  // namespace cub
