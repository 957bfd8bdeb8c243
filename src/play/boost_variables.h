#pragma once
// The two boost flags that last for the rest of a level once spent: the aiming guide
// (`AimBoost`, a longer outlined aim line after a wall bounce) and the broader vision
// (`ExtraSwitchBallsBoost`, the extra launcher box). Both false at process start; the in-game
// flow clears them on WinProccess and GameOver.
namespace cub {

class BoostVariables {
 public:
  static inline bool AimBoost = false;
  static inline bool ExtraSwitchBallsBoost = false;

  /// Clears both flags.
  static void ResetBoosts() {
    AimBoost = false;
    ExtraSwitchBallsBoost = false;
  }
};

}  // namespace cub
