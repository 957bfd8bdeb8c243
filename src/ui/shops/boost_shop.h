#pragma once
// The boost shop: a level's boost button whose stock is empty opens it with the boost's kind
// (SetBoost). The boost is bought for gems (BuyBoost) or given by a rewarded video
// ("Boost_<type>", GetFreeAdBoost); either way the button's callback gets the price and spends
// it (for the video the price is added first, so the boost is free), adds the boost and uses it.
//
//   if (BoostShop* shop = BoostShop::OpenUi())
//     shop->SetBoost(BoostType::AimBoost, [](int price) { /* spend, add one, use it */ });
#include <array>
#include <functional>
#include <string>

#include "economy/init_script.h"
#include "platform/core/ref.h"
#include "platform/render/picture.h"
#include "ui/ui_panel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace cub {

class BoostShop : public UiPanel {
 public:
  BoostShop() { tag = UiTag::BoostShop; }

  static constexpr std::size_t kBoostCount = 3;  // by BoostType value

  /// Per boost (index = BoostType value): picture, title and description keys, gem price.
  std::array<eng::PictureRef, kBoostCount> icons{};
  std::array<std::string, kBoostCount> titles{};
  std::array<std::string, kBoostCount> descriptions{};
  std::array<int, kBoostCount> prices{};
  /// The shown boost.
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> title, description, price;

  /// Opens the shop in front of the other panels; null when the panel cannot be made.
  static BoostShop* OpenUi();

  /// Shows the boost of that kind and remembers what buying it does.
  void SetBoost(BoostType boostType, std::function<void(int price)> buyCallback);
  /// Too few gems: the no-coin notice, nothing spent. Else the callback with the price, then close.
  void BuyBoost();
  /// No video ready: the no-video notice. Else a video; its earned reward adds the price in gems,
  /// runs the callback with it and closes.
  void GetFreeAdBoost();

  BoostType boostType() const { return _boostType; }
  /// Shows the boost on offer (the last one set) each time the shop opens.
  void OnEnable() override;

 private:
  void Show();
  bool Known() const { return std::size_t(_boostType) < kBoostCount; }
  BoostType _boostType = BoostType::ColorBallBoost;
  std::function<void(int)> _buySuccess;
};

}  // namespace cub
