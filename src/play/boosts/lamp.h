#pragma once
// A lamp on the game screen. It belongs to a bubble colour: every burst bubble of that colour
// charges it by 1/15 (while Playing or BlockedGame), and once full it glows. Pressing a full
// lamp in Playing puts its power-up (FIRE, GROW, WATER or TRIPLE) on the launcher bubble for
// one shot; pressing it again before the shot takes the power back and the lamp stays full.
// The shot uses the charge up. A lamp whose power-up the level does not offer stays hidden.
//
// Cycle: empty -> charging -> full -> chosen -> shot (empty again), or chosen -> taken back.
#include "field/item_enums.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "ui/game_main/i_power_ball.h"

namespace eng {
class Image;
class Object;
}  // namespace eng

namespace cub {

class Lamp : public eng::Component, public IPowerBall, public ILampFill {
 public:
  /// One burst bubble's charge (fifteen fill the lamp).
  static constexpr float kFillStep = 0.06666667f;
  /// Opacity the gauge loses while the lamp's power is on the bubble.
  static constexpr float kChosenFade = 0.5f;

  eng::Ref<eng::Image> fillRect;  // the gauge: its fill amount (0..1) is the charge
  ItemColor colorLamp = ItemColor(0);  // the colour that charges it; 0: not set
  eng::Ref<eng::Object> light;    // shown while full and not chosen
  Powerups powerup = Powerups::NONE;
  eng::Ref<eng::Object> lightningEffect;  // shown when the lamp is chosen
  bool _choice = false;            // the lamp's power is on the launcher bubble

  /// Whether the current level offers a lamp of this power-up (its POWERUPS flag).
  static bool Offered(Powerups p);
  /// The charge, 0..1.
  float Charge() const;
  /// The lamp is full (a charge of at least 1).
  bool MaxEnergy() const;

  /// The press: nothing unless the launcher holds a bubble, the lamp is full and the status is
  /// Playing; takes its power back when chosen, else asks the game screen to put it on.
  void OnClick();
  /// One step of charge (once per burst bubble of the lamp's colour).
  void Fill() override;

  /// The launcher bubble carries the lamp's power-up.
  bool Enable() override;
  /// The power-up on the launcher bubble, the gauge faded, the lightning shown, the glow hidden.
  void GetPower() override;
  /// The power-up off the bubble again; the lamp is full and glows.
  void ResetPower() override;
  /// On the shot: the charge is used up.
  void RegisterInBallThrow();

  /// The set-up once the field is built: hidden when the level does not offer the power-up,
  /// otherwise empty and registered with the game screen.
  void SetUp();
  /// Asks to be told when the field has been built.
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetFill(float amount);
  void FadeGauge(float delta);
  void Detach();
  eng::Event<>::Id throwId_ = 0;
};

}  // namespace cub
