#pragma once
// Star thresholds from the bot's scores, and writing them into a level text. One star is a win:
// the game counts a level won only when its target is complete *and* the first star is reached,
// at that moment, before the win's bonus pushes add their points (which the reported score
// holds), so the first star is the least any win scores: three bubbles popped. Two stars about
// the median of the won runs' scores, three about their 90th percentile; rounded to tens and
// strictly rising.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_process.h"

namespace lab {

struct StarThresholds {
  int one = 0, two = 0, three = 0;
};

/// The first star: three times the smallest score of a plain bubble kind (at least 10).
int FirstStarFromKinds();

/// The thresholds the won runs give; nullopt when no run was won.
std::optional<StarThresholds> ThresholdsFromRuns(const std::vector<RunResult>& runs, int firstStar);

/// The level text with its STARS line replaced (line ends kept); nullopt with `error` when the
/// text has no STARS line.
std::optional<std::string> WithStars(const std::string& text, const StarThresholds& t, std::string& error);

/// Rewrites the STARS line of a level file in place (through a temporary file beside it).
bool WriteStars(const std::filesystem::path& file, const StarThresholds& t, std::string& error);

}  // namespace lab
