/*
 * Runs the offer of extra moves after the player has run out. OpenUi shows the panel and stores
 * the addMoves callback; the player then pays, watches a video or closes. BuyMoves and the video's
 * close callback both end in ContinueGame, which grants the moves, while UiClose leads to the
 * failed menu. The answered_ flag, cleared in OnEnable, lets only one of these outcomes through
 * each time the panel is shown.
 */
#include "ui/level_end/ui_failed_banner.h"

#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/level_end/level_end_common.h"
#include "ui/level_end/ui_menu_failed.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/ui_manager.h"

namespace cub {

UiFailedBanner* UiFailedBanner::OpenUi(AddMoves addMoves) {
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::PreFailedBanner);
  UiFailedBanner* offer = panel ? panel->GetComponent<UiFailedBanner>() : nullptr;
  if (!offer) return nullptr;
  offer->addMoves = std::move(addMoves);
  TrackLevelEvent("OutOfMoves", keys::OpenLevel.Get());
  return offer;
}

void UiFailedBanner::OnEnable() {
  answered_ = false;
  const GoodsSettings& goods = GoodsSettings::Get();
  if (auto* t = price.get()) t->text = std::to_string(goods.FailedCost);
  if (auto* t = offer.get()) t->text = TrFormat(kExtraMoves, {std::to_string(goods.ExtraFailedMoves)});
  UiBase::OnEnable();
}

void UiFailedBanner::BuyMoves() {
  if (answered_) return;
  PlaySoundButton();
  const int cost = GoodsSettings::Get().FailedCost;
  // Gems equal to the cost are enough: at a cost of 10, 10 gems pass and 9 open the notice.
  // answered_ stays false here, so the offer can still be taken.
  if (InitScript::Gems < cost) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoCoin();
    return;
  }
  InitScript* init = InitScript::Instance();
  if (!init) return;
  init->SpendGems(cost);
  ContinueGame();
}

void UiFailedBanner::FreeMoves() {
  if (answered_) return;
  PlaySoundButton();
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->canShowRewardAd()) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoVideo();
    return;
  }
  auto listener = std::make_shared<AdShowListener>();
  auto self = ref<UiFailedBanner>();
  // The close callback is the reward: it comes only for a video watched to its end. An offer
  // declined (or gone with its scene) meanwhile takes nothing.
  listener->onCloseListener = [self](const std::string&) {
    if (UiFailedBanner* offer = self.get(); offer && offer->object().activeInHierarchy()) offer->ContinueGame();
  };
  ads->ShowRewardBasedVideoWithKey(listener, kVideoKey);
}

void UiFailedBanner::ContinueGame() {
  if (answered_) return;
  // Set before the callback and the closing animation, so another tap while the panel closes
  // cannot grant the moves twice.
  answered_ = true;
  if (addMoves) addMoves(GoodsSettings::Get().ExtraFailedMoves);
  GameEvent::SetGameStatus(GameState::WaitAfterClose);
  CloseAnimated([] {
    if (UiManager* m = UiManager::Existing()) m->CloseUi(UiTag::PreFailedBanner);
  });
}

void UiFailedBanner::UiClose() {
  if (answered_) return;
  // Shares the flag with ContinueGame, so a video that ends during the closing animation gives no
  // moves.
  answered_ = true;
  UiBase::UiClose();
  CloseAnimated([] {
    if (UiManager* m = UiManager::Existing()) m->CloseUi(UiTag::PreFailedBanner);
  });
  UiMenuFailed::OpenUi();
  GameEvent::SetGameStatus(GameState::GameOver);
}

}  // namespace cub
