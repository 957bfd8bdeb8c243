#pragma once
// What the game screen (UiGameMain) knows of the powers that can sit on the launcher bubble
// (the rainbow bubble, the lamps' power-ups) and of the lamps it charges. Only one power is on
// the bubble at a time: UiGameMain::GetPower takes back the one present before putting on
// another.
namespace cub {

class IPowerBall {
 public:
  /// The power is on the launcher bubble now.
  virtual bool Enable() = 0;
  /// Puts the power on the launcher bubble.
  virtual void GetPower() = 0;
  /// Takes the power off the launcher bubble.
  virtual void ResetPower() = 0;

 protected:
  ~IPowerBall() = default;
};

/// A lamp as the game screen charges it: one step per burst bubble of the lamp's colour.
class ILampFill {
 public:
  virtual void Fill() = 0;

 protected:
  ~ILampFill() = default;
};

}  // namespace cub
