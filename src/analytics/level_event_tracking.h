#pragma once
// The level events ("GameStart", "GameWin", "OutOfMoves", "GameOver" with the stored level) sent
// from the game statuses, for as long as the level panels that send them in the finished game
// (the play, win, out-of-moves and failure panels) are not built: the level start banner stands
// for the play panel, the win sequence for the win panel. Remove it when the panels track.
namespace cub {

class LevelEventTracking {
 public:
  /// Follows every status change from now on (once per process).
  static void Install();
  static void Uninstall();
};

}  // namespace cub
