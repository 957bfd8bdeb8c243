#include "ui/level_start/ui_menu_play.h"

#include <algorithm>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "economy/init_script.h"
#include "economy/level_extra_data.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "flow/scenes_loader.h"
#include "map/levels_map.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/host/host_sdks.h"
#include "platform/core/tween.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "ui/level_end/level_end_common.h"
#include "ui/level_start/gift_reward.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/ui_life_shop.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

void Click() {
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->click);
}

}  // namespace

UiMenuPlay* UiMenuPlay::OpenUi() {
  const eng::Object* before = UiManager::Instance().GetUi(UiTag::PlayMenu);
  const bool showing = before && before->activeInHierarchy();
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::PlayMenu);
  UiMenuPlay* menu = panel ? panel->GetComponent<UiMenuPlay>() : nullptr;
  if (!menu) return nullptr;
  // Becoming active fills the panel (OnEnable); one already showing is filled again here.
  if (showing) {
    menu->Open();
    menu->_inOpen = false;
  }
  return menu;
}

void UiMenuPlay::OnEnable() {
  UiBase::OnEnable();
  // The panel manager reactivates the panel for every PlayMenu: each opening shows the level
  // tapped last.
  Open();
  _inOpen = false;
}

void UiMenuPlay::Open() {
  levelNumber = keys::OpenLevelOrZero.Get();
  int best = 0;
  bool giftClosed = false;
  if (levelNumber >= 1) {
    const DataLevel& data = LevelExtraData::Instance(world()).GetData(levelNumber);
    // The win panel keeps the best score in the save record and the win sequence in the stored
    // settings; the larger is shown, so a save file set aside as damaged loses no best score.
    best = std::max(data.highestScore, keys::Score(levelNumber).Get());
    giftClosed = data.gift;
  }
  if (auto* t = level.get()) t->text = std::to_string(levelNumber);
  if (auto* t = highestScore.get()) t->text = std::to_string(best);
  const int shown = std::clamp(keys::LevelStarsCount(levelNumber).Get(), 0, 3);
  for (int i = 0; i < 3; ++i)
    if (auto* star = stars[std::size_t(i)].get()) star->SetActive(i < shown);
  PopStars(shown);
  if (auto* box = gift.get()) {
    box->SetActive(giftClosed);
    box->transform().SetLocalScale({1, 1, 1});
  }
  if (auto* chest = xiangzi.get()) chest->SetAnimation(0, "1", true);
  if (auto* effect = effectGift.get()) effect->SetActive(false);
}

void UiMenuPlay::PopStars(int shown) {
  for (int i = 0; i < shown; ++i) {
    eng::Object* star = stars[std::size_t(i)].get();
    if (!star) continue;
    star->transform().SetLocalScale({0, 0, 1});
    eng::tween::Scale(*star, {1, 1, 1}, kStarPopSeconds)
        .SetDelay(kOpenSeconds + kStarInterval * float(i))
        .SetEase(eng::Ease::OutBack)
        .SetUpdate(true);
  }
}

void UiMenuPlay::UiClose() {
  UiBase::UiClose();
  CloseAnimated([] { UiManager::Instance().CloseUi(UiTag::PlayMenu); });
  GameEvent::SetGameStatus(GameState::Map);
}

void UiMenuPlay::Play() {
  Click();
  if (InitScript::Lifes < 1) {
    Click();
    if (InitScript::Lifes < InitScript::CapOfLife) UiLifeShop::OpenUi();
    return;
  }
  object().SetActive(false);
  ScenesLoader::Instance(world()).OpenScene("game");
  TrackLevelEvent("GameStart", keys::OpenLevel.Get());
  if (LevelsMap* map = LevelsMap::Instance()) keys::LastLevel.Set(map->LastUnlockedLevel());
  UiManager::Instance().Dispose();
}

void UiMenuPlay::OpenGift() {
  if (_inOpen) return;
  _inOpen = true;
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->canShowRewardAd()) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoVideo();
    _inOpen = false;
    return;
  }
  auto listener = std::make_shared<AdShowListener>();
  auto self = ref<UiMenuPlay>();
  // Only a video watched to its end closes with this callback: the reward is granted here and
  // nowhere else.
  listener->onCloseListener = [self](const std::string&) {
    if (UiMenuPlay* menu = self.get()) {
      menu->_giftRewarded = true;
      menu->StartSequence(menu->OpenGiftSequence());
    }
  };
  _giftRewarded = false;
  ads->ShowRewardBasedVideoWithKey(listener, "OpenGift");
  StartSequence(FreeGiftUnlessRewarded());
}

// A video closed early, a failed show or one nobody served calls nothing back: once no ad is on
// screen and no reward came, the box takes taps again (the player may try another video).
eng::Co UiMenuPlay::FreeGiftUnlessRewarded() {
  co_await eng::SecondsRealtime(kVideoStartSeconds);
  while (eng::HostSdks::AdOnScreen()) co_await eng::SecondsRealtime(0.1f);
  co_await eng::SecondsRealtime(0.5f);  // the close callback comes through the dispatcher
  if (!_giftRewarded) _inOpen = false;
}

eng::Co UiMenuPlay::OpenGiftSequence() {
  if (auto* chest = xiangzi.get()) chest->SetAnimation(0, "2", false);
  co_await eng::Seconds(0.1f);
  if (auto* effect = effectGift.get()) effect->SetActive(true);
  co_await eng::Seconds(0.9f);
  if (levelNumber >= 1) {
    LevelExtraData& save = LevelExtraData::Instance(world());
    save.GetData(levelNumber).gift = false;
    save.Save();
  }
  const int drawn = eng::Random::Range(0, 100);
  eng::Log::Debug("Gift box of level {}: drawn {}", levelNumber, drawn);
  GrantGift(GiftFor(drawn));
  if (auto* box = gift.get()) box->SetActive(false);
}

}  // namespace cub
