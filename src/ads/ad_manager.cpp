/*
 * Connects the game to the ad chain. The configuration's ad section arrives through a sink, which
 * looks up the manager and has it build a new chain and start two preload cycles. Show requests
 * and availability checks then go to that chain, with extra preloads around them when the
 * configuration asks for it, and are reported to analytics. Until the chain exists, a banner
 * request is remembered, while other requests do nothing or answer false.
 */
#include "ads/ad_manager.h"

#include "ads/reenter_ad.h"
#include "analytics/data_tracking_manager.h"
#include "config/game_config.h"
#include "platform/core/log.h"

namespace cub {
namespace {

// The configuration's ad section reaches the facade through this; the facade itself is a
// component of the service world, so the sink looks it up when the section arrives.
class AdManagerSink : public AdConfigSink {
 public:
  void InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const IGameConfig> gameConfig) override {
    // With no manager alive the section is dropped, not kept for later.
    if (auto* ads = AdManager::Instance()) ads->InitAd(adConfigs, std::move(gameConfig));
  }
  void StartReenterAd() override {
    if (auto* reenter = ReenterAd::Instance()) reenter->Init();
  }
};

}  // namespace

void AdManager::RegisterAsAdConfigSink() { AdConfigSinks::Set(std::make_shared<AdManagerSink>()); }

// The configuration is stored first because the preload cycles read their interval from it. The
// new chain is initialised before it replaces the old one, so the manager never holds a half-built
// chain.
void AdManager::InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const IGameConfig> config) {
  gameConfig = std::move(config);
  auto chain = std::make_unique<CompositeAdAdapter>();
  chain->init(adConfigs);
  adAdapterInstance = std::move(chain);
  // Covers a banner asked for before the chain existed, and one that was showing through the chain
  // just replaced.
  if (needShowBanner) showBannerAd();
  preloadAd();
}

void AdManager::preloadAd() {
  preloadInterstitialAd();
  preloadRewardAd();
}

// One cycle of each kind runs at a time: a new configuration restarts them.
void AdManager::preloadInterstitialAd() {
  StopSequence(interstitialCycle_);
  interstitialCycle_ = StartSequence(PreloadCycle(true));
}

void AdManager::preloadRewardAd() {
  StopSequence(rewardCycle_);
  rewardCycle_ = StartSequence(PreloadCycle(false));
}

// Loads first and waits afterwards: with an interval of 30 the loads start at 0, 30 and 60
// seconds. Without a configuration it loads once and ends.
eng::Co AdManager::PreloadCycle(bool interstitial) {
  for (;;) {
    if (interstitial) {
      doPreloadInterstitial();
    } else {
      eng::Log::Debug("preload reward video!");
      doPreloadReward();
    }
    // Read again every cycle: a new interval takes effect at the next one, 0 ends the cycle.
    const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
    if (interval <= 0) co_return;
    co_await eng::Seconds(static_cast<float>(interval));
  }
}

void AdManager::doPreloadInterstitial() {
  // The listener has no callbacks, so the outcome of a load shows up only in the log.
  if (adAdapterInstance) adAdapterInstance->preloadInterstitialAd(1080, 1920, true, std::make_shared<AdLoadListener>());
}

void AdManager::doPreloadReward() {
  if (adAdapterInstance) adAdapterInstance->preloadRewardVideoAd(true, std::make_shared<AdLoadListener>());
}

void AdManager::showBannerAd() {
  // Set before the chain is tested, so that InitAd can show the banner later.
  needShowBanner = true;
  if (adAdapterInstance) adAdapterInstance->showBannerAd(0, 0, false, std::make_shared<AdShowListener>());
}

void AdManager::hideBanner() {
  // Cleared even without a chain, or the next InitAd would bring the banner back.
  needShowBanner = false;
  if (adAdapterInstance) adAdapterInstance->hideBanner();
}

// Works on the caller's listener in place, so it must run before the listener is handed to the
// chain.
void AdManager::PrepareShow(AdShowListener& listener, bool interstitial) {
  if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
    doPreloadInterstitial();
    doPreloadReward();
  }
  if (gameConfig && gameConfig->shouldPreloadAdAfterClose()) {
    // The copy keeps the caller's callback alive inside the new one that takes its place.
    TTListenerParams1 replaced = listener.onCloseListener;
    // The ad may close after the manager is gone, so the callback holds a reference it can test
    // instead of a bare this.
    eng::Ref<AdManager> self = ref<AdManager>();
    listener.onCloseListener = TTListenerParams1([replaced, self, interstitial](const std::string& codeID) {
      // The caller's callback goes first, so a reward is granted before the next ad of the same
      // kind is requested.
      if (replaced) replaced(codeID);
      if (AdManager* m = self.get()) interstitial ? m->doPreloadInterstitial() : m->doPreloadReward();
    });
  }
}

void AdManager::ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  // PrepareShow needs a real listener to attach its close callback to, even when the caller passed
  // none.
  if (!listener) listener = std::make_shared<AdShowListener>();
  PrepareShow(*listener, true);
  Track("Interstitial_ReqeustShow");
  // Callers ask canShowInterstitialAd() first; before the chain exists there is nothing to show.
  if (adAdapterInstance) adAdapterInstance->showInterstitialAd(std::move(listener), position);
}

void AdManager::ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!listener) listener = std::make_shared<AdShowListener>();
  PrepareShow(*listener, false);
  // Sent before the chain is tested, so the event counts requests, not videos shown.
  Track("RewardVideo_ReqeustShow");
  if (adAdapterInstance) adAdapterInstance->showRewardVideo(std::move(listener), position);
}

bool AdManager::canShowRewardAd() { return CanShow(false); }
bool AdManager::canShowInterstitialAd() { return CanShow(true); }

bool AdManager::CanShow(bool interstitial) {
  // Leaves before tracking, so no availability event is sent while there is no chain.
  if (!adAdapterInstance) return false;
  if (gameConfig && gameConfig->shouldPreLoadBeforeCheck()) {
    // Both kinds are requested whichever one is being asked about.
    doPreloadInterstitial();
    doPreloadReward();
  }
  const bool can = interstitial ? adAdapterInstance->canShowInterstitialAd() : adAdapterInstance->canShowRewardAd();
  Track(interstitial ? "CanShowInterstitial" : "CanShowReward", "canShow", can);
  return can;
}

// Without a parameter name the event goes out bare and the value is ignored. Without a tracker the
// event is lost.
void AdManager::Track(const std::string& name, const char* param, bool value) {
  auto* tracker = DataTrackingManager::Instance();
  if (!tracker) return;
  if (param) tracker->trackEvent(name, OrderedStringMap{{param, value ? "True" : "False"}});
  else tracker->trackEvent(name);
}

}  // namespace cub
