/*
 * Sells a full refill of lives for gems or for a video, and copies the lives timer's text into its
 * own label every frame. The gem price comes from the button's label at the moment of the tap, so
 * the player pays the number on show. Both paths refill the lives before closing the shop.
 */
#include "ui/shops/ui_life_shop.h"

#include <charconv>
#include <string>

#include "economy/init_script.h"
#include "economy/lifes_add_counter.h"
#include "economy/reward_lib.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/text.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/reward_video.h"
#include "ui/notice/open_in_front.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

// The integer a price label shows; nullopt when it shows none.
std::optional<int> PriceOn(eng::Button& button) {
  // A missing child, a missing text component and an unreadable number all come back as nullopt,
  // which BuyLife treats as a refusal.
  eng::Transform* label = button.transform().Find("PriceRefill");
  eng::Text* text = label ? label->object().GetComponent<eng::Text>() : nullptr;
  if (!text) return std::nullopt;
  int price = 0;
  const std::string& s = text->text;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), price);
  // The whole label has to be the number: "12" gives 12, while "12 gems", an empty label, a number
  // too big for int and "-5" give nullopt.
  if (ec != std::errc() || end != s.data() + s.size() || price < 0) return std::nullopt;
  return price;
}

}  // namespace

UiLifeShop* UiLifeShop::OpenUi() { return OpenInFront<UiLifeShop>(UiTag::MenuLifeShop); }

void UiLifeShop::BuyLife(eng::Button& button) {
  PlaySoundButton();
  const std::optional<int> price = PriceOn(button);
  if (!price) {
    // A label that shows no price must not sell lives for nothing.
    eng::Log::Error("MenuLifeShop: the refill button shows no price; nothing is sold");
    return;
  }
  InitScript* goods = InitScript::Instance();
  if (!goods) return;
  if (InitScript::Gems < *price) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoCoin();
    return;
  }
  goods->SpendGems(*price);
  goods->RestoreLifes();
  UiClose();
}

void UiLifeShop::FreeAdLife() {
  PlaySoundButton();
  auto self = ref<UiLifeShop>();
  ShowRewardVideo(RewardLib::kAdLife, [self] {
    // The lives are granted whether or not the shop still exists; the ref is checked afterwards,
    // just to close a shop that is still open.
    RewardLib::Grant(*RewardLib::ForKey(RewardLib::kAdLife));
    if (UiLifeShop* shop = self.get(); shop && shop->object().activeInHierarchy()) shop->UiClose();
  });
}

void UiLifeShop::OnEnable() {
  // The scene's lives timer runs the regeneration; the shop only shows its text.
  LIFESAddCounter* counter = world().FindObjectOfType<LIFESAddCounter>();
  // With no timer in the scene, an empty ref replaces the one from an earlier opening, and Update
  // then blanks the label.
  counter_ = counter ? counter->ref<LIFESAddCounter>() : eng::Ref<LIFESAddCounter>{};
  UiPanel::OnEnable();
}

void UiLifeShop::Update() {
  eng::Text* t = timer.get();
  if (!t) return;
  const LIFESAddCounter* counter = counter_.get();
  t->text = counter ? counter->DisplayText() : std::string();
}

}  // namespace cub
