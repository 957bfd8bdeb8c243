/*
 * Drives the mediation SDK for one configuration record and turns its events into log lines,
 * tracking and the game's close callbacks. init starts the SDK, registers the handlers and creates
 * a persistent object whose Update advances the SDK each frame. Handlers do their work through a
 * main-thread hop, so the listeners, flags and positions they share with the show methods are
 * touched there only. Banners carry extra state: needShowBanner is what the game wants,
 * bannerInitialized whether a load has been requested, and a failed load leads to a delayed retry.
 */
#include "ads/iron_source_ad_adapter.h"

#include <nlohmann/json.hpp>

#include "ads/main_thread_hop.h"
#include "analytics/data_tracking_manager.h"
#include "config/main_thread_dispatcher.h"
#include "config/singleton_component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/host/host_sdks.h"
#include "platform/host/mediation_sdk.h"

namespace cub {
namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Without a tracking manager the event is dropped silently.
void Track(const std::string& name, std::optional<OrderedStringMap> params = std::nullopt) {
  if (auto* t = DataTrackingManager::Instance()) t->trackEvent(name, params);
}

}  // namespace

// The SDK raises its events on its worker thread; waiting for them here puts them in the
// dispatcher before its next drain, so a headless run sees every event in the same frame.
void IronSourceObject::Update() {
  auto& sdk = eng::HostSdks::Mediation();
  // Unscaled time keeps the SDK's clock running when the game's own time is slowed or stopped.
  sdk.Advance(world().time().unscaledDeltaTime);
  sdk.Drain();
}

// The adapter holds the lasting reference to this flag; the queued work keeps weak ones, so it can
// tell when the adapter has gone.
IronSourceAdAdapter::IronSourceAdAdapter() : alive_(std::make_shared<bool>(true)) {}

// The flag is cleared first, so work still waiting in the dispatcher is skipped and does not touch
// a dead adapter. The host object was marked to survive scene changes and has to be destroyed by
// hand.
IronSourceAdAdapter::~IronSourceAdAdapter() {
  *alive_ = false;
  if (auto* host = IronSourceObject_.get()) host->world().Destroy(host->object());
}

void IronSourceAdAdapter::init(const std::string& /*appID*/, const std::string& appKey, const AdConfig& config) {
  _config = config;
  auto& sdk = eng::HostSdks::Mediation();
  sdk.Init(appKey, {"rewardedvideo", "interstitial", "banner"});
  sdk.ValidateIntegration();
  _interstitialListener._adAdapter = this;
  _rewardListener._adAdapter = this;
  _bannerListener._adAdapter = this;
  MainThreadDispatcher::Instance();  // before the first event can arrive
  Subscribe();
  // Without a world there is no host object, so this adapter neither advances the SDK's clock nor
  // retries a failed banner.
  if (eng::World* world = SingletonWorld::Get()) {
    eng::Object& o = world->CreateObject("IronSourceObject");
    world->DontDestroyOnLoad(o);
    IronSourceObject_ = o.AddComponent<IronSourceObject>().ref<IronSourceObject>();
  }
  if (config.debug) sdk.SetAdaptersDebug(true);
  if (!config.extraInfo.empty()) {
    try {
      // A missing key takes its default, but a value of the wrong type throws just as broken JSON
      // does. _extraConfig is assigned after all the reads, so a failure leaves it unset and never
      // half filled.
      const auto j = nlohmann::json::parse(config.extraInfo);
      IronSourceExtraConfig extra;
      extra.bannerWidth = j.value("bannerWidth", 0);
      extra.bannerHeight = j.value("bannerHeight", 0);
      extra.bannerSize = j.value("bannerSize", std::string());
      extra.bannerPosition = j.value("bannerPosition", 2);
      _extraConfig = extra;
    } catch (const nlohmann::json::exception& e) {
      eng::Log::Error("IronSource extraInfo is not valid: {}", e.what());
    }
  }
}

void IronSourceAdAdapter::Subscribe() {
  // Each handler keeps its own copy of the hop, since it outlives this function. Event arguments
  // are captured by value for the same reason: a string reference need not last until the main
  // thread runs the work. A handler must not use a member outside main(...), where neither the
  // thread nor the adapter's life is checked.
  const auto main = MainThreadHop(alive_);
  eng::MediationEvents e;
  e.interstitialReady = [main] { main([] { eng::Log::Debug("InterstitialAdReadyEvent"); }); };
  e.interstitialLoadFailed = [main](int code, const std::string& d) {
    main([code, d] { eng::Log::Debug("InterstitialAdLoadFailedEvent code: {}, error:{}", code, d); });
  };
  e.interstitialShowSucceeded = [main] { main([] { eng::Log::Debug("InterstitialAdShowSucceededEvent"); }); };
  e.interstitialShowFailed = [main](int code, const std::string& d) {
    main([code, d] {
      eng::Log::Debug("InterstitialAdShowFailedEvent code:{}, error:{}", code, d);
      Track("IronSource_InterstitialShowFail", OrderedStringMap{{"errorCode", std::to_string(code)}, {"description", d}});
    });
  };
  e.interstitialClicked = [this, main] {
    main([this] {
      eng::Log::Debug("InterstitialAdClickedEvent");
      Track("IronSource_InterstitialClick", OrderedStringMap{{"position", _interstitialListener.position}});
    });
  };
  e.interstitialOpened = [this, main] {
    main([this] {
      eng::Log::Debug("InterstitialAdOpenedEvent");
      Track("IronSource_InterstitialOpened", OrderedStringMap{{"position", _interstitialListener.position}});
    });
  };
  e.interstitialClosed = [this, main] {
    main([this] {
      eng::Log::Debug("InterstitialAdClosedEvent");
      // The local copy keeps the listener alive should onClose start another show that replaces
      // the stored one.
      if (auto l = _interstitialListener.ShowListener) l->onClose("");
    });
  };
  e.rewardOpened = [this, main] {
    main([this] {
      eng::Log::Debug("RewardedVideoAdOpenedEvent");
      Track("IronSource_RewardVideoOpened", OrderedStringMap{{"position", _rewardListener.position}});
    });
  };
  // Only logged: the listener hears from the rewarded event instead, so a video closed without a
  // reward gives no onClose.
  e.rewardClosed = [main] { main([] { eng::Log::Debug("RewardedVideoAdClosedEvent"); }); };
  e.rewardAvailabilityChanged = [this, main](bool available) {
    main([this, available] {
      rewardAvailable = available;
      eng::Log::Debug("RewardedVideoAvailabilityChangedEvent available:{}", TrueFalse(available));
    });
  };
  e.rewardStarted = [main] { main([] { eng::Log::Debug("RewardedVideoAdStartedEvent"); }); };
  e.rewardEnded = [main] { main([] { eng::Log::Debug("RewardedVideoAdEndedEvent"); }); };
  e.rewarded = [this, main](const std::string& placement) {
    main([this, placement] {
      eng::Log::Debug("RewardedVideoAdRewardedEvent");
      if (auto l = _rewardListener.ShowListener) l->onClose(placement);
    });
  };
  e.rewardShowFailed = [main](int code, const std::string& d) {
    main([code, d] {
      eng::Log::Error("RewardedVideoAdShowFailedEvent error:{}", d);
      Track("IronSource_RewardShowFail", OrderedStringMap{{"errorCode", std::to_string(code)}, {"description", d}});
    });
  };
  e.bannerLoaded = [this, main] {
    main([this] {
      auto& sdk = eng::HostSdks::Mediation();
      // hideBanner may have been called while the banner was loading, so the wish is read now, not
      // when the load began.
      if (needShowBanner) sdk.DisplayBanner();
      else sdk.HideBanner();
      eng::Log::Debug("BannerAdLoadedEvent");
    });
  };
  e.bannerLoadFailed = [this, main](int code, const std::string& d) {
    main([this, code, d] {
      eng::Log::Debug("BannerAdLoadFailedEvent error:{}, desc:{}", code, d);
      ReloadBanner();
    });
  };
  eng::HostSdks::Mediation().SetEvents(std::move(e));
}

void IronSourceAdAdapter::preloadRewardVideoAd(bool, std::shared_ptr<AdLoadListener>) {
  // The SDK keeps rewarded videos loaded by itself.
}

void IronSourceAdAdapter::preloadInterstitialAd(int, int, bool, std::shared_ptr<AdLoadListener>) {
  auto& sdk = eng::HostSdks::Mediation();
  // An interstitial that is already ready is kept, so repeated preloads ask for nothing new.
  if (!sdk.IsInterstitialReady()) sdk.LoadInterstitial();
}

bool IronSourceAdAdapter::canShowInterstitialAd() {
  const bool ready = eng::HostSdks::Mediation().IsInterstitialReady();
  // Logs the SDK's answer alone, so it can say True while a disabled record still makes the method
  // return false.
  if (_config && _config->debug) eng::Log::Debug("Can Show Interstitial AD:{}", TrueFalse(ready));
  return _config && _config->enableInterstitial && ready;
}

bool IronSourceAdAdapter::canShowRewardAd() {
  // Needs both the flag kept by the availability event and the SDK's current answer; until the
  // first such event arrives on the main thread the result is false.
  const bool can = _config && _config->enableReward && rewardAvailable && eng::HostSdks::Mediation().IsRewardedVideoAvailable();
  if (_config && _config->debug) eng::Log::Debug("Can Show Reward AD:{}", TrueFalse(can));
  return can;
}

void IronSourceAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  // When nothing can be shown the listener is not stored and hears nothing, and the listener of
  // the previous show stays in place.
  if (!canShowInterstitialAd()) return;
  _interstitialListener.ShowListener = std::move(listener);
  _interstitialListener.position = position;
  eng::HostSdks::Mediation().ShowInterstitial();
}

void IronSourceAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!canShowRewardAd()) return;
  // Stored before the show begins, because the events that follow read both the listener and the
  // position.
  _rewardListener.ShowListener = std::move(listener);
  _rewardListener.position = position;
  eng::HostSdks::Mediation().ShowRewardedVideo();
}

// The arguments are ignored, which is why the retry can pass zeros and null. Size and position
// come from extraInfo or the defaults below.
void IronSourceAdAdapter::showBannerAd(int, int, bool, std::shared_ptr<AdShowListener>) {
  if (!_config || !_config->enableBanner) return;
  eng::Log::Debug("showBanner");
  if (auto* host = IronSourceObject_.get()) host->StopSequence(reload_);
  needShowBanner = true;
  auto& sdk = eng::HostSdks::Mediation();
  // Set when a load is requested, not when it finishes, so showing again during a load does not
  // start a second one.
  if (bannerInitialized) {
    sdk.DisplayBanner();
    return;
  }
  bannerInitialized = true;
  std::string size = "SMART";
  int position = 2;
  if (_extraConfig) {
    position = _extraConfig->bannerPosition;
    // A width of 320 and a height of 50 give "320x50"; a named bannerSize, when present, wins over
    // the numbers.
    size = std::to_string(_extraConfig->bannerWidth) + "x" + std::to_string(_extraConfig->bannerHeight);
    if (!_extraConfig->bannerSize.empty()) size = _extraConfig->bannerSize;
  }
  eng::Log::Debug("Load Banner Ad!");
  sdk.LoadBanner(size, position);
}

void IronSourceAdAdapter::hideBanner() {
  if (!_config || !_config->enableBanner) return;
  eng::Log::Debug("hideBanner");
  // bannerInitialized stays as it is, so a later show brings the same banner back without loading
  // it again.
  needShowBanner = false;
  eng::HostSdks::Mediation().HideBanner();
}

void IronSourceAdAdapter::ReloadBanner() {
  // Lets the next showBannerAd request a fresh load instead of displaying a banner that never
  // arrived.
  bannerInitialized = false;
  if (auto* host = IronSourceObject_.get()) reload_ = host->StartSequence(ReloadBannerAfter());
}

eng::Co IronSourceAdAdapter::ReloadBannerAfter() {
  co_await eng::Seconds(10);
  // Both flags are read after the wait: the banner may have been hidden meanwhile, or another call
  // may already have requested a load. If this load fails too, its event starts the next wait.
  if (needShowBanner && !bannerInitialized) showBannerAd(0, 0, false, nullptr);
}

}  // namespace cub
