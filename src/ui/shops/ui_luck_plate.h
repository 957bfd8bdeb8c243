#pragma once
// The daily luck wheel. The spin button shows a rewarded video ("LuckTurnplate"); once it is
// earned the wheel draws its stop angle, turns five times and on to it over three seconds with
// an eased deceleration, and grants the prize of the slice under the pointer. Five spins a
// calendar day (the daily counters of CheckTime); a spin counts when its prize is granted.
//
//   UiLuckPlate::OpenUi();   // the map's wheel button
#include "platform/core/curve.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "ui/ui_panel.h"

namespace eng {
class Button;
class Object;
class Text;
}  // namespace eng

namespace cub {

class UiLuckPlate : public UiPanel {
 public:
  UiLuckPlate() { tag = UiTag::LuckPlate; }

  static constexpr float kSpinSeconds = 3;
  static constexpr float kExtraTurns = 1800;  // five full turns before the stop angle
  static constexpr float kRunDownSeconds = 0.6f;  // the ratchet sound, as the wheel comes to rest
  static constexpr int kSpinsPerDay = 5;

  /// The wheel that turns.
  eng::Ref<eng::Object> plane;
  /// Easing of the turn (progress 0..1 over time 0..1).
  eng::AnimationCurve curve;
  /// Spins left today, "n/5".
  eng::Ref<eng::Text> count;
  /// The spin button, greyed while the wheel turns.
  eng::Ref<eng::Button> spinButton;

  /// Opens the wheel in front of the other panels and shows the spins left; null when the
  /// panel cannot be made.
  static UiLuckPlate* OpenUi();

  /// Shows the spins left today.
  void Display();
  /// The spin button: ignored while turning; no spins left: the tomorrow notice; no video: the
  /// no-video notice; else the video, whose earned reward starts the spin.
  void VideoClick();
  /// Turns to a drawn angle and grants its prize (what an earned video starts).
  void Spin();

  bool isRotating() const { return _isRotate; }
  /// The stop angle of the last spin (degrees, 0..360).
  float lastAngle() const { return lastAngle_; }

  void OnEnable() override;
  /// Ignored while the wheel turns (the prize is on its way); else closes.
  void UiClose() override;

 private:
  eng::Co SpinTo(float angle);
  void SetTurning(bool turning);
  void GrantPrize(float angle);

  bool _isRotate = false;
  float lastAngle_ = 0;
};

}  // namespace cub
