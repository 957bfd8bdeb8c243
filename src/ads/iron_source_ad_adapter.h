#pragma once
// IronSourceAdAdapter: interstitials, rewarded videos and banners through the ad-mediation SDK
// (the stand-in of platform/host). Three listener objects receive the SDK's events, which arrive
// on the SDK's thread and are handed to the main thread through the MainThreadDispatcher; they
// log them, track some, and turn the end of an ad into the game's close callback: a rewarded
// video's "rewarded" event (code id = the SDK's placement name) and an interstitial's "closed"
// event (code id = "").
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_adapter.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace eng {
class MediationSdk;
}

namespace cub {

class IronSourceAdAdapter;

/// JSON in AdConfig.extraInfo.
struct IronSourceExtraConfig {
  int bannerWidth = 0;
  int bannerHeight = 0;
  std::string bannerSize;
  int bannerPosition = 2;
};

/// The adapter's persistent object's component: runs the SDK's clock and the banner reload.
class IronSourceObject : public eng::Component {
 public:
  void Update() override;
};

struct IronSourceInterstitialListener {
  IronSourceAdAdapter* _adAdapter = nullptr;
  std::shared_ptr<AdLoadListener> LoadListener;
  std::string position;
  std::shared_ptr<AdShowListener> ShowListener;
};

struct IronSourceRewardListener {
  IronSourceAdAdapter* _adAdapter = nullptr;
  std::shared_ptr<AdLoadListener> LoadListener;
  std::string position;
  std::shared_ptr<AdShowListener> ShowListener;
};

struct IronSourceBannerListener {
  IronSourceAdAdapter* _adAdapter = nullptr;
};

class IronSourceAdAdapter : public IAdAdapter {
 public:
  IronSourceAdAdapter();
  ~IronSourceAdAdapter() override;

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) override;
  void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  bool canShowRewardAd() override;
  bool canShowInterstitialAd() override;
  std::optional<AdConfig> getConfig() const override { return _config; }

  bool RewardAvailable() const { return rewardAvailable; }
  bool InterstitialAvailable() const { return interstitialAvailable; }
  bool NeedShowBanner() const { return needShowBanner; }
  /// After a failed banner load: retries every 10 s while a banner is wanted.
  void ReloadBanner();

 private:
  void Subscribe();
  eng::Co ReloadBannerAfter();

  std::optional<AdConfig> _config;
  IronSourceInterstitialListener _interstitialListener;
  IronSourceRewardListener _rewardListener;
  IronSourceBannerListener _bannerListener;
  bool rewardAvailable = false;
  bool interstitialAvailable = false;
  bool needShowBanner = false;
  bool bannerInitialized = false;
  std::optional<IronSourceExtraConfig> _extraConfig;
  eng::Object* hostObject_ = nullptr;
  eng::Ref<IronSourceObject> IronSourceObject_;
  eng::SequenceHandle reload_;
  std::shared_ptr<bool> alive_;  // events queued for the main thread check it before touching this
};

}  // namespace cub
