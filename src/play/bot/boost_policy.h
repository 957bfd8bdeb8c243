#pragma once
// When the bot uses a boost. It only ever does when it holds one and the level is at risk:
// cubs are still held and no more moves are left than two for each of them (or three, for the
// last cub). Then, before a shot:
//   - the super aim and the broader vision, when held and not yet in force, are pressed once
//     each (as a player at risk would; the bot reads the field and the next bubble directly,
//     so they do not change its aim);
//   - the rainbow is pressed when the best shot of the launcher bubble's own colour pops
//     nothing; a rainbow bubble is then aimed where the best colour of any touching chain does
//     best.
// The lamps are never pressed: they cost nothing, and a bot with no boosts plays exactly as it
// always has.
#include <optional>
#include <vector>

#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"

namespace eng {
class World;
}

namespace cub {

class Ball;
class FieldModel;

class BoostPolicy {
 public:
  /// Cubs are left and the moves left are at most max(3, 2 x the cubs left).
  static bool LevelAtRisk(int movesLeft, int cubsLeft);

  /// A command that comes before (or instead of) the bot's own shot: a press on a boost button,
  /// or the aim of a rainbow bubble. `best` is the bot's best shot for `current`'s colour.
  static std::optional<PlayCommand> Next(eng::World& w, const FieldModel& model, const std::vector<int>& landings,
                                         const Ball& current, const AutoPlayer::Choice& best);
};

}  // namespace cub
