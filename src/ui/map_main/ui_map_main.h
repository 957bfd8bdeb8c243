#pragma once
// The map screen's buttons: the luck wheel, the settings, the life shop (only while a life is
// missing) and the gem video ("MainMenuGemsAdd": 10 gems, five a calendar day).
#include "platform/core/ref.h"
#include "platform/core/component.h"

namespace eng {
class Object;
}

namespace cub {

class UiMapMain : public eng::Component {
 public:
  /// The map's settings button (the settings panel opens from its position).
  eng::Ref<eng::Object> settingButton;

  void OpenLuckPlate();
  void OpenSettings();
  /// Opens the life shop when lives are below the cap; does nothing at full lives.
  void OpenLifeShop();
  /// No gem videos left today: the tomorrow notice; no video ready: the no-video notice; else a
  /// video whose earned reward lowers today's count, shows the gems notice and adds 10 gems.
  void RewardGemsAd();
};

}  // namespace cub
