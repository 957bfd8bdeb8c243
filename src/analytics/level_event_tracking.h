#pragma once
// The level start event ("GameStart" with the stored level) sent from the game statuses, for as
// long as the level start panel that sends it in the finished game is not built: the level
// start banner stands for it. (The win panel, the continue offer and the failure panel send
// "GameWin", "OutOfMoves" and "GameOver" themselves.) Remove it when the start panel tracks.
namespace cub {

class LevelEventTracking {
 public:
  /// Follows every status change from now on (once per process).
  static void Install();
  static void Uninstall();
};

}  // namespace cub
