#pragma once
// IAdAdapter: what every ad network adapter offers the chain. Listeners are shared because an
// adapter keeps the show listener until the SDK reports the end of the ad.
#include <memory>
#include <optional>
#include <string>

#include "ads/ad_listeners.h"
#include "config/ad_config.h"

namespace cub {

class IAdAdapter {
 public:
  virtual ~IAdAdapter() = default;
  virtual void init(const std::string& appID, const std::string& appKey, const AdConfig& config) = 0;
  virtual void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void hideBanner() = 0;
  virtual void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) = 0;
  virtual void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
  virtual void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
  virtual bool canShowRewardAd() = 0;
  virtual bool canShowInterstitialAd() = 0;
  /// The record the adapter was initialised with (none for a composite).
  virtual std::optional<AdConfig> getConfig() const = 0;
};

/// Placement-level operations, for adapters that load placements one by one.
class IQueueAdAdapter : public IAdAdapter {
 public:
  using IAdAdapter::preloadInterstitialAd;
  using IAdAdapter::preloadRewardVideoAd;
  using IAdAdapter::showInterstitialAd;
  using IAdAdapter::showRewardVideo;
  virtual bool canShowReward(const std::string& placementID) = 0;
  virtual bool canShowInterstitial(const std::string& placementID) = 0;
  virtual void preloadRewardVideoAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void preloadInterstitialAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) = 0;
  virtual void showInterstitialAd(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                                  const std::string& position) = 0;
  virtual void showRewardVideo(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                               const std::string& position) = 0;
};

}  // namespace cub
