#pragma once
// The retry panel (tag MenuRetry), opened from the pause panel: "Retry" plays the level again
// (no life spent), "Quit" gives the level up for the map (one life spent), the close button
// goes back to the pause panel's level.
#include "ui/ui_base.h"

namespace cub {

class UiMenuRetry : public UiBase {
 public:
  /// Opens the panel. Null when it cannot be made.
  static UiMenuRetry* OpenUi();
  /// "Retry": the level again.
  void RetryThisGame();
  /// "Quit": one life spent, back to the map.
  void QuitThisGame();
  /// Base close sounds; the panel closes.
  void UiClose() override;

  void OnEnable() override;

 private:
  bool leaving_ = false;
};

}  // namespace cub
