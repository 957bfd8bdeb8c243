#pragma once
// The text of a --script (or --shots) file: one command per line, played in order whenever the
// game can take it.
//   shoot X Y      aim at the world point (units, y up) and let go; a plain "X Y" is the same;
//                  fails when no level is there to take it within 10 s
//   swap           press the swap button
//   tap NAME       press the visible button whose object name or label key is NAME, or the tap
//                  target of that name (ui/tap_target.h); fails when none shows within 10 s
//   drag X1 Y1 X2 Y2  press at (X1, Y1), slide to (X2, Y2) over a quarter second and let go;
//                  points are parts of the screen, 0 0 the lower left and 1 1 the upper right
//                  (the same on every window size): "drag 0.5 0.2 0.5 0.8" pulls the map down
//   back           the device back key
//   wait SECONDS   let game time pass
//   until STATUS   wait for a game status ("until WinMenu")
//   screenshot F   write the frame as a PNG
//   quit           end the program
// Blank lines are skipped; '#' at the start of a line or after a blank starts a comment.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/game_state.h"
#include "platform/core/math.h"

namespace cub {

struct ShotCommand {
  enum class Kind { Aim, Swap, Tap, Drag, Back, Wait, Until, Screenshot, Quit };
  Kind kind = Kind::Aim;
  eng::Vec2 point;            // Aim: the aim point; Drag: where the finger goes down
  eng::Vec2 to;               // Drag: where it lifts
  std::string text;           // Tap: the name; Screenshot: the file
  float seconds = 0;          // Wait
  GameState status{};         // Until
  int line = 0;               // line number in the file (1-based), 0 for commands made by the bot
};

/// Aim points outside this box cannot be on any screen of the level: they are refused.
inline constexpr eng::Vec2 kAimWorldMin{-8, -12};
inline constexpr eng::Vec2 kAimWorldMax{8, 14};
/// The longest wait a script may ask for (one hour of game time).
inline constexpr float kMaxWaitSeconds = 3600;
/// A script file larger than this is refused before it is read whole.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

/// The commands of a script, or nullopt with `error` set to "line N: ..." for the first line
/// that is not a command, has a bad number (not finite as a float, an aim outside the world, a
/// negative or too long wait), an unknown status or a missing argument.
std::optional<std::vector<ShotCommand>> ParseShotScript(std::string_view text, std::string* error);

/// Reads and parses a script file; nullopt with `error` set ("<path>: ..." for a missing file, a
/// folder or a file over kMaxScriptBytes; "<path>: line N: ..." for a bad line).
std::optional<std::vector<ShotCommand>> ReadShotScript(const std::string& path, std::string* error);

}  // namespace cub
