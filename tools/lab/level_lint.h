#pragma once
// The level linter's rules. Each finding names the level and the rule:
//   read         the level text reads without error (the game's own reader)
//   stars        the three star thresholds are above 0 and strictly rising
//   colours      the grid names real colours and COLOR LIMIT gives at least one when it names none
//   power-ups    every lamp flag of POWERUPS is 0 or 1 and its power-up kind exists in the kinds table
//   walled-in    every cub can be reached from below through cells that are not fixed stones
//                (a stone counts as fixed when stones alone hold it to the top row)
//   moves        the bot at full skill wins at least the given share of the seeded runs
//   third star   the third star's score is within what the level can score at all (every bubble
//                and shot popped in one chain) and at most kThirdStarReach times the best score of
//                the bot's runs at full skill; a warning when no run reached it
// The text rules need no play; "moves" and the warning need bot runs (run_pool.h).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field/item_kind.h"
#include "field/level_text_reader.h"
#include "game_process.h"

namespace lab {

/// How far above the bot's best score (over the lint's runs) the third star may lie.
inline constexpr double kThirdStarReach = 1.5;

struct LintFinding {
  std::string level;
  std::string rule;
  std::string message;
  bool warning = false;  // shown, but the level passes (the bot is not every player)
};

/// The rules read from the text; `desc` is filled when the text reads.
std::vector<LintFinding> LintText(const std::string& level, std::string_view text, std::span<const cub::ItemKind> kinds,
                                  cub::LevelDescription& desc);

/// More than any run of the level can score: every bubble and every shot in one chain.
long long ScoreBound(const cub::LevelDescription& desc, std::span<const cub::ItemKind> kinds);

/// The cells (index c + 11 * r) of cubs that no shot can reach.
std::vector<int> WalledInCubs(const cub::LevelDescription& desc, std::span<const cub::ItemKind> kinds);

/// The rules that need the bot's runs of a level that read.
std::vector<LintFinding> LintRuns(const std::string& level, const cub::LevelDescription& desc,
                                  const std::vector<RunResult>& runs, double minWinRate);

}  // namespace lab
