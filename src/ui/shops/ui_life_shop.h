#pragma once
// The life shop (MenuLifeShop): a full refill of lives for gems, or a free refill by watching a
// rewarded video ("AdLife"). It shows the lives owned and the time to the next life while open.
//
//   UiLifeShop::OpenUi();   // the map's heart button, the level start panel at 0 lives
#include "platform/core/ref.h"
#include "ui/ui_panel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace cub {

class LIFESAddCounter;

class UiLifeShop : public UiPanel {
 public:
  UiLifeShop() { tag = UiTag::MenuLifeShop; }

  /// The refill button; its child "PriceRefill" shows the price (the settings' CostIfRefill).
  eng::Ref<eng::Button> refill;
  /// The time to the next life (the map's lives timer's text), or "Full".
  eng::Ref<eng::Text> timer;

  /// Opens the shop in front of the other panels; null when the panel cannot be made.
  static UiLifeShop* OpenUi();

  /// The refill button: price read from the button's "PriceRefill" label; too few gems opens
  /// the no-coin notice and spends nothing, else spends them, refills the lives and closes.
  void BuyLife(eng::Button& button);
  /// The free button: no video ready opens the no-video notice; else a video, whose earned
  /// reward refills the lives and closes the shop.
  void FreeAdLife();

  /// Finds the scene's lives timer, whose text the shop shows while open.
  void OnEnable() override;
  void Update() override;

 private:
  eng::Ref<LIFESAddCounter> counter_;
};

}  // namespace cub
