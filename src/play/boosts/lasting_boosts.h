#pragma once
// The two boosts that last for the rest of the level once spent (until ResetBoosts, which the
// in-game flow runs on WinProccess and GameOver): the super aim lengthens and outlines the aim
// line after a wall bounce, the broader vision opens the extra launcher box.
#include "play/boosts/boost_base.h"

namespace cub {

class AimBoost : public BoostBase {
 public:
  AimBoost() { m_BoostType = BoostType::AimBoost; }
  /// BoostVariables::AimBoost on, the launcher box's aiming glow, stock -1, check mark shown.
  void SpendBoost() override;
};

class ExtraSwitchBallsBoost : public BoostBase {
 public:
  ExtraSwitchBallsBoost() { m_BoostType = BoostType::ExtraSwitchBallsBoost; }
  /// BoostVariables::ExtraSwitchBallsBoost on, stock -1, check mark shown.
  void SpendBoost() override;
};

}  // namespace cub
