#pragma once
// The map screen's buttons: the luck wheel, the settings, the life shop (only while a life is
// missing) and the gem video ("MainMenuGemsAdd": 10 gems, five a calendar day).
#include "platform/core/ref.h"
#include "platform/core/component.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class UiMapMain : public eng::Component {
 public:
  /// The map's settings button (the settings panel opens from its position).
  eng::Ref<eng::Object> settingButton;
  /// The badge on the wheel button with today's spins left (hidden at none) and its number.
  eng::Ref<eng::Object> spinsBadge;
  eng::Ref<eng::Text> spinsLeft;

  void OpenLuckPlate();
  void OpenSettings();
  /// Opens the life shop when lives are below the cap; does nothing at full lives.
  void OpenLifeShop();
  /// No gem videos left today: the tomorrow notice; no video ready: the no-video notice; else a
  /// video whose earned reward lowers today's count, shows the gems notice and adds 10 gems.
  void RewardGemsAd();

  /// Shows the spins badge, then refreshes it about once a second (the day may turn meanwhile).
  void Start() override;
  void Update() override;

 private:
  void RefreshBadge();
  float sinceBadge_ = 0;
};

}  // namespace cub
