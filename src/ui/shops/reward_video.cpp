#include "ui/shops/reward_video.h"

#include <memory>
#include <string>

#include "ads/ad_listeners.h"
#include "ads/ad_manager.h"
#include "platform/core/log.h"
#include "ui/notice/ui_notice_little.h"

namespace cub {

bool RewardVideoReady() {
  // Instance() would make a facade without a chain; one that does not exist has no video.
  if (!AdManager::IsInstantiated()) return false;
  AdManager* ads = AdManager::Instance();
  return ads && ads->canShowRewardAd();
}

bool ShowRewardVideo(std::string_view key, std::function<void()> onReward) {
  if (!RewardVideoReady()) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoVideo();
    return false;
  }
  auto listener = std::make_shared<AdShowListener>();
  const std::string placement(key);
  // One video, one reward, however often an adapter reports the close.
  auto granted = std::make_shared<bool>(false);
  listener->onCloseListener = [placement, granted, onReward = std::move(onReward)](const std::string&) {
    if (*granted) return;
    *granted = true;
    eng::Log::Debug("Reward earned: {}", placement);
    if (onReward) onReward();
  };
  AdManager::Instance()->ShowRewardBasedVideoWithKey(std::move(listener), placement);
  return true;
}

}  // namespace cub
