#pragma once
// The failure panel (tag MenuFailed): the level is lost and a life is spent as it opens;
// "Continue" (or the close button) goes back to the map.
#include "platform/core/ref.h"
#include "ui/ui_base.h"

namespace eng {
class Text;
}

namespace cub {

class UiMenuFailed : public UiBase {
 public:
  eng::Ref<eng::Text> level;  // the level number

  /// Opens the panel: one life spent, the "GameOver" event. Null when it cannot be made.
  static UiMenuFailed* OpenUi();
  /// Back to the map, the panels thrown away.
  void UiClose() override;

  void OnEnable() override;

 private:
  bool leaving_ = false;
};

}  // namespace cub
