/*
 * Offers one boost at a time, for gems or for a video. SetBoost stores the kind and the callback
 * that both purchase paths later run; the kind also indexes the parallel arrays of pictures, texts
 * and prices, so Known() guards each use of it. The shop does not take gems itself: the callback
 * receives the price and does the spending.
 */
#include "ui/shops/boost_shop.h"

#include "economy/reward_lib.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/reward_video.h"
#include "ui/notice/open_in_front.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

BoostShop* BoostShop::OpenUi() { return OpenInFront<BoostShop>(UiTag::BoostShop); }

void BoostShop::SetBoost(BoostType boostType, std::function<void(int)> buyCallback) {
  PlaySoundButton();
  _boostType = boostType;
  // The kind is stored before activation because OnEnable draws from it; the Show below covers a
  // panel that was already active.
  object().SetActive(true);
  _buySuccess = std::move(buyCallback);
  if (!Known()) {
    eng::Log::Error("BoostShop: no boost of kind {}", int(boostType));
    return;
  }
  Show();
}

void BoostShop::OnEnable() {
  UiPanel::OnEnable();
  if (Known()) Show();
}

void BoostShop::Show() {
  const std::size_t i = std::size_t(_boostType);
  if (eng::Image* img = icon.get()) img->sprite = icons[i];
  if (eng::Text* t = title.get()) t->text = Tr(titles[i]);
  if (eng::Text* t = description.get()) t->text = Tr(descriptions[i]);
  if (eng::Text* t = price.get()) t->text = std::to_string(prices[i]);
}

void BoostShop::BuyBoost() {
  PlaySoundButton();
  if (!Known()) return;
  const int cost = prices[std::size_t(_boostType)];
  if (InitScript::Gems < cost) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoCoin();
    return;
  }
  if (_buySuccess) _buySuccess(cost);
  UiClose();
}

void BoostShop::GetFreeAdBoost() {
  PlaySoundButton();
  if (!Known()) return;
  const int cost = prices[std::size_t(_boostType)];
  auto self = ref<BoostShop>();
  // The callback of the tap that asked for the video, even if the shop shows another boost by
  // the time the video ends.
  ShowRewardVideo(RewardLib::BoostKey(_boostType), [self, cost, buy = _buySuccess] {
    // The gems go in before the callback takes them out: with 5 gems and a price of 30, the
    // balance goes to 35 and back to 5.
    if (InitScript* goods = InitScript::Instance()) goods->AddGems(cost);
    if (buy) buy(cost);
    if (BoostShop* shop = self.get(); shop && shop->object().activeInHierarchy()) shop->UiClose();
  });
}

}  // namespace cub
