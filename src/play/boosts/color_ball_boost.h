#pragma once
// The rainbow bubble: a power put on the launcher bubble for one shot. The bubble matches any
// colour (a pair is enough) and its own picture gives way to the rainbow effect. Pressing the
// boost again before the shot takes the rainbow back and returns it to stock; the shot takes
// it along, and nothing is returned.
#include "field/ball.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "play/boosts/boost_base.h"
#include "ui/game_main/i_power_ball.h"

namespace eng {
class Object;
}

namespace cub {

class ColorBallBoost : public BoostBase, public IPowerBall {
 public:
  ColorBallBoost() { m_BoostType = BoostType::ColorBallBoost; }
  ~ColorBallBoost() override;

  eng::Ref<eng::Object> _rainbow;  // the rainbow effect on the launcher bubble
  eng::Ref<Ball> _target;          // the bubble that carries it

  /// Registers the rainbow as a power with the game screen.
  void ExtraRegister() override;
  /// A press while in use: takes the rainbow back.
  void ClickOnEnable() override { ResetPower(); }
  /// Puts the rainbow on the launcher bubble (through the game screen, which takes back any
  /// other power first), stock -1, check mark shown. Nothing when the launcher is empty.
  void SpendBoost() override;

  /// The rainbow effect exists.
  bool Enable() override;
  /// The effect "Particles/Rainbow" on the launcher bubble, colorBoost and
  /// disableBasicExplosion on, the bubble's own picture hidden.
  void GetPower() override;
  /// Off the bubble again, the effect gone, the boost returned to stock, check mark hidden.
  void ResetPower() override;
  /// On the shot: the check mark hides; the rainbow flies with the bubble.
  void DisableCheck();

 private:
  void Detach();
  eng::Event<>::Id throwId_ = 0;
};

/// The bubble in the launcher box now, or null.
Ball* LauncherBall();

}  // namespace cub
