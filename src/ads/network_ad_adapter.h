#pragma once
// The adapters of the ad networks the own ad service names ("admob", "facebook", "unity"), over
// their stand-in SDKs in platform/host. They load placement by placement, so they offer the
// placement-level operations (IQueueAdAdapter) that the own ad service's step loading uses; the
// whole-record operations walk the record's placement ids (rewardID, interstitialID) in order.
// The SDK's events arrive on its thread and are handed to the main thread through the
// MainThreadDispatcher. A rewarded video's close callback runs when its reward is earned (code
// id = the placement id), an interstitial's when it closes (code id "").
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_adapter.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class NetworkAdSdk;
enum class NetworkAdKind;
}  // namespace eng

namespace cub {

/// The persistent object's component of a network adapter: runs its SDK's clock every frame
/// and waits for the events of that frame, so a headless run sees them in the same frame.
class NetworkAdObject : public eng::Component {
 public:
  std::string network;
  void Update() override;
};

class NetworkAdAdapter : public IQueueAdAdapter {
 public:
  explicit NetworkAdAdapter(std::string network);
  ~NetworkAdAdapter() override;

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void hideBanner() override {}
  void showBannerAd(int, int, bool, std::shared_ptr<AdShowListener>) override {}
  void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  bool canShowRewardAd() override;
  bool canShowInterstitialAd() override;
  std::optional<AdConfig> getConfig() const override { return config_; }

  bool canShowReward(const std::string& placementID) override;
  bool canShowInterstitial(const std::string& placementID) override;
  void preloadRewardVideoAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) override;
  void showInterstitialAd(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                          const std::string& position) override;
  void showRewardVideo(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                       const std::string& position) override;

  const std::string& network() const { return network_; }

 private:
  eng::NetworkAdSdk& Sdk() const;
  void Subscribe();
  void Preload(eng::NetworkAdKind kind, const std::string& placementID, std::shared_ptr<AdLoadListener> listener);
  bool CanShow(eng::NetworkAdKind kind, const std::string& placementID);
  void Show(eng::NetworkAdKind kind, const std::string& placementID, std::shared_ptr<AdShowListener> listener,
            const std::string& position);

  std::string network_;
  std::optional<AdConfig> config_;
  std::map<std::string, std::shared_ptr<AdLoadListener>> loadListeners_;  // by placement id
  std::shared_ptr<AdShowListener> showListener_;
  std::string showPosition_;
  eng::Ref<NetworkAdObject> host_;
  std::shared_ptr<bool> alive_;  // events queued for the main thread check it before touching this
};

class AdmobAdAdapter : public NetworkAdAdapter {
 public:
  AdmobAdAdapter() : NetworkAdAdapter("admob") {}
};
class FacebookAdAdapter : public NetworkAdAdapter {
 public:
  FacebookAdAdapter() : NetworkAdAdapter("facebook") {}
};
class UnityAdAdapter : public NetworkAdAdapter {
 public:
  UnityAdAdapter() : NetworkAdAdapter("unity") {}
};

}  // namespace cub
