/*
 * Answers the map screen's buttons and keeps the badge of remaining wheel spins current. The spin
 * and video counts are read from CheckTime at each use and not kept here, so a change made
 * elsewhere shows at the next refresh or tap.
 */
#include "ui/map_main/ui_map_main.h"

#include "economy/check_time.h"
#include "economy/init_script.h"
#include "economy/reward_lib.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "platform/core/object.h"
#include "ui/menus/ui_setting.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/reward_video.h"
#include "ui/shops/ui_life_shop.h"
#include "ui/shops/ui_luck_plate.h"

namespace cub {
namespace {

void Click() {
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->click);
}

}  // namespace

void UiMapMain::OpenLuckPlate() {
  Click();
  UiLuckPlate::OpenUi();
}

void UiMapMain::OpenSettings() {
  Click();
  UiSetting::OpenUi(settingButton.get());
}

void UiMapMain::OpenLifeShop() {
  Click();
  if (InitScript::Lifes < InitScript::CapOfLife) UiLifeShop::OpenUi();
}

void UiMapMain::RewardGemsAd() {
  if (CheckTime::One().LookGemsVideo() <= 0) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeTomorrow();
    return;
  }
  ShowRewardVideo(RewardLib::kGemsVideo, [] {
    // Asks for the count again instead of capturing it at the tap, since it may have changed by
    // the time the reward comes.
    CheckTime& today = CheckTime::One();
    today.SetLookGemsVideo(today.LookGemsVideo() - 1);
    const Reward gems = *RewardLib::ForKey(RewardLib::kGemsVideo);
    if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeReward(gems);
    RewardLib::Grant(gems);
  });
}

void UiMapMain::Start() { RefreshBadge(); }

void UiMapMain::Update() {
  // Unscaled time keeps the badge refreshing even when the game's time scale is zero.
  sinceBadge_ += world().time().unscaledDeltaTime;
  if (sinceBadge_ < 1) return;
  // Starts again from zero and drops the remainder, so a 3.2 s frame causes one refresh, not
  // three.
  sinceBadge_ = 0;
  RefreshBadge();
}

void UiMapMain::RefreshBadge() {
  const int spins = CheckTime::One().LuckTable();
  if (eng::Object* badge = spinsBadge.get()) badge->SetActive(spins > 0);
  if (eng::Text* t = spinsLeft.get()) t->text = std::to_string(spins);
}

}  // namespace cub
