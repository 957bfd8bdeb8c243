#pragma once
// AdManager: the one way the game shows ads. It knows no ad network: when the remote game
// configuration arrives it builds the adapter chain (CompositeAdAdapter) from the configured ad
// networks, keeps interstitials and rewarded videos preloaded on a timer, and answers whether a
// video can be shown and shows one for a placement key. A panel asks canShowRewardAd() first and
// grants its reward only from the show listener's close callback, which arrives only once the
// video was watched to its end.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_listeners.h"
#include "ads/composite_ad_adapter.h"
#include "config/ad_config_sink.h"
#include "config/singleton_component.h"
#include "platform/core/sequence.h"

namespace cub {

class IGameConfig;

class AdManager : public SingletonComponent<AdManager> {
 public:
  static constexpr std::string_view kSingletonName = "AdManager";

  /// Makes the facade the receiver of the configuration's ad section (at start, main thread).
  static void RegisterAsAdConfigSink();

  /// Builds the chain from adConfigs (priority order) and starts the preload sequences.
  void InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const IGameConfig> gameConfig);
  void preloadAd();
  void preloadInterstitialAd();
  void preloadRewardAd();
  void showBannerAd();
  void hideBanner();
  /// Shows an interstitial; the close callback (code id "") runs when it is closed.
  void ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
  /// Shows a rewarded video; the close callback runs only when its reward was earned.
  void ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
  bool canShowRewardAd();
  bool canShowInterstitialAd();

  /// The chain (null before InitAd).
  CompositeAdAdapter* adapter() const { return adAdapterInstance.get(); }
  bool needsBanner() const { return needShowBanner; }

 private:
  void doPreloadInterstitial();
  void doPreloadReward();
  eng::Co PreloadCycle(bool interstitial);
  void PrepareShow(AdShowListener& listener, bool interstitial);
  bool CanShow(bool interstitial);
  void Track(const std::string& name, const char* param = nullptr, bool value = false);

  std::unique_ptr<CompositeAdAdapter> adAdapterInstance;
  std::shared_ptr<const IGameConfig> gameConfig;
  bool needShowBanner = false;
  eng::SequenceHandle interstitialCycle_, rewardCycle_;
};

}  // namespace cub
