#pragma once
// How a single-level run (--level N with --autoplay, --shots or --script) ends, now that a level
// ends in its panels: when the win panel has counted the score, or when the failure panel shows.
// The bot and a shots file cannot choose at the continue offer: they decline it, as a player
// without gems to spare, once it has opened. A script chooses itself: its run ends at the first
// panel that waits for the player after its commands are used up (the continue offer, the
// counted win panel, the failure panel), or at once when they are used up mid-level.
namespace eng {
class World;
}

namespace cub {

class LevelEndRun {
 public:
  enum class Player { Bot, Shots, Script };
  /// A run that waits this long after its player is done without reaching a panel gives up.
  static constexpr double kLongestWait = 120;

  /// Hooks the end condition into the world (once a run).
  static void Install(eng::World& world, Player player);
  /// The player has nothing more to play: the level ended for it, or its commands are used up.
  static void PlayerDone();
};

}  // namespace cub
