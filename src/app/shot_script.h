#pragma once
// The text of a --shots file: one command per line, played one after another whenever the game
// accepts a shot. A line "x y" (world units, y up) aims at that point and lets go; a line "swap"
// presses the swap button. Blank lines and lines starting with '#' are skipped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace cub {

struct ShotCommand {
  enum class Kind { Aim, Swap };
  Kind kind = Kind::Aim;
  eng::Vec2 point;  // the aim point, for Aim
  int line = 0;     // line number in the file (1-based), 0 for commands made by the bot
};

/// The commands of a shots file, or nullopt with `error` set to "shots file, line N: ..." for the
/// first line that is neither a point, "swap", blank nor a comment.
std::optional<std::vector<ShotCommand>> ParseShotScript(std::string_view text, std::string* error);

}  // namespace cub
