/*
 * Supplies one installer per panel: it adds the panel's component to the template root, fills its
 * fields with widgets looked up by path, and connects the buttons to its methods.
 * RegisterShopPanels hands the installers over keyed by UiTag; the widget lookups run when an
 * installer is called with a root. The paths are plain strings relative to that root, so renaming
 * an object in a template means changing the path here too.
 */
#include "content/shop_panels.h"

#include <string_view>

#include "content/panel_binding.h"
#include "content/scene_objects.h"
#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/render/button.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/boost_shop.h"
#include "ui/shops/shop_prices.h"
#include "ui/shops/ui_life_shop.h"
#include "ui/shops/ui_luck_plate.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

void InstallNotice(eng::Object& root) {
  auto& notice = root.AddComponent<UiNotice>();
  notice.icon = WidgetAt<eng::Image>(root, "Window/iconHolder/icon");
  notice.message = WidgetAt<eng::Text>(root, "Window/message");
  notice.amount = WidgetAt<eng::Text>(root, "Window/amount");
  notice.glow = ObjectAt(root, "Window/glow");
  // Pictures are fetched by name through the world, unlike the widgets, which are found below the
  // panel's own root.
  eng::World& w = root.world();
  notice.gemsIcon = ScenePicture(w, "gem");
  notice.extraSwitchBallsIcon = ScenePicture(w, "prize_extra");
  notice.colorBallIcon = ScenePicture(w, "ball_rainbow");
  notice.aimIcon = ScenePicture(w, "prize_aim");
  Bind(root, "Window/OK", notice, &UiNotice::UiClose);
}

void InstallNoticeLittle(eng::Object& root) {
  auto& notice = root.AddComponent<UiNoticeLittle>();
  notice.title = WidgetAt<eng::Text>(root, "Window/Ribbon/title");
  notice.message = WidgetAt<eng::Text>(root, "Window/message");
  Bind(root, "Window/OK", notice, &UiNoticeLittle::UiClose);
}

void InstallLifeShop(eng::Object& root) {
  auto& shop = root.AddComponent<UiLifeShop>();
  shop.timer = WidgetAt<eng::Text>(root, "Window/timer");
  shop.refill = WidgetAt<eng::Button>(root, "Window/Refill");
  // The lookup result is tested before use: with no Refill button the click is not subscribed, and
  // the rest of the panel is still installed.
  if (eng::Button* refill = shop.refill.get()) {
    auto self = shop.ref<UiLifeShop>();
    auto button = refill->ref<eng::Button>();
    // Subscribed by hand because BuyLife takes the clicked button as an argument. The handler
    // keeps references and resolves both at click time, doing nothing if either one is gone.
    refill->onClick.Subscribe(self, [self, button] {
      UiLifeShop* s = self.get();
      eng::Button* b = button.get();
      if (s && b) s->BuyLife(*b);
    });
  }
  Bind(root, "Window/FreeAdLife", shop, &UiLifeShop::FreeAdLife);
}

// Per boost, by BoostType value: ExtraSwitchBallsBoost, ColorBallBoost, AimBoost.
constexpr std::string_view kBoostPictures[] = {"prize_extra", "ball_rainbow", "prize_aim"};
// Same order as kBoostPictures. InstallBoostShop reads the three arrays with one index, so a new
// boost needs an entry at the same position in each.
constexpr std::string_view kBoostTitles[] = {"Broader Vision", "Rainbow Bubble", "Super Aim"};
constexpr std::string_view kBoostDescriptions[] = {
    "Broader-vision can let you see one extra ball in box",
    "Rainbow Bubbles can be matched with any colors",
    "The Super Guide gives you more precise aiming.Even off wall bounces",
};

void InstallBoostShop(eng::Object& root) {
  auto& shop = root.AddComponent<BoostShop>();
  shop.icon = WidgetAt<eng::Image>(root, "Window/icon");
  shop.title = WidgetAt<eng::Text>(root, "Window/title");
  shop.description = WidgetAt<eng::Text>(root, "Window/description");
  shop.price = WidgetAt<eng::Text>(root, "Window/Buy/price");
  const ShopPrices& prices = ShopPrices::Get();
  // The index doubles as the BoostType value: i = 1 stores "ball_rainbow", "Rainbow Bubble" and
  // the price of BoostType(1) in slot 1 of the shop's arrays.
  for (std::size_t i = 0; i < BoostShop::kBoostCount; ++i) {
    shop.icons[i] = ScenePicture(root.world(), kBoostPictures[i]);
    shop.titles[i] = std::string(kBoostTitles[i]);
    shop.descriptions[i] = std::string(kBoostDescriptions[i]);
    shop.prices[i] = prices.BoostPrice(BoostType(i));
  }
  Bind(root, "Window/Buy", shop, &BoostShop::BuyBoost);
  Bind(root, "Window/Free", shop, &BoostShop::GetFreeAdBoost);
}

// Fast at first, then slowing smoothly to rest on the stop angle.
eng::AnimationCurve WheelEase() { return eng::AnimationCurve({{0, 0, 0, 2.6f}, {1, 1, 0, 0}}); }

void InstallLuckPlate(eng::Object& root) {
  auto& plate = root.AddComponent<UiLuckPlate>();
  plate.plane = ObjectAt(root, "Window/plane");
  plate.count = WidgetAt<eng::Text>(root, "Window/count");
  // The same object is reached twice: here for the component's own use of the button, and below to
  // bind its click.
  plate.spinButton = WidgetAt<eng::Button>(root, "Window/Spin");
  plate.curve = WheelEase();
  Bind(root, "Window/Spin", plate, &UiLuckPlate::VideoClick);
}

}  // namespace

void RegisterShopPanels() {
  SetPanelComponent(UiTag::Notice, InstallNotice);
  SetPanelComponent(UiTag::NoticeLittle, InstallNoticeLittle);
  SetPanelComponent(UiTag::MenuLifeShop, InstallLifeShop);
  SetPanelComponent(UiTag::BoostShop, InstallBoostShop);
  SetPanelComponent(UiTag::LuckPlate, InstallLuckPlate);
}

}  // namespace cub
