#pragma once
// Whether the game stands still waiting for the player: a panel has finished opening (the win
// panel has also counted its score), or a level waits for the next shot, or the map is idle (no
// scene switch, the cub not walking, no panel). A script from the map that is used up ends its
// run at the first such moment, so its report says where the player was left.
namespace eng {
class World;
}

namespace cub {

bool WaitsForPlayer(const eng::World& world);

/// Ends the run (the program quits) at the first frame WaitsForPlayer is true, or after
/// kLongestWait seconds with a warning; installed once per run, armed by Arm().
class EndAtTheNextWait {
 public:
  static constexpr double kLongestWait = 120;
  static void Install(eng::World& world);
  /// From now on the run ends at the next wait.
  static void Arm();
};

}  // namespace cub
