#pragma once
// ZendraAdAdapter: the publisher's own ad service. Instead of one ad network it asks the
// back-end for its ad list ("local.adlist.php"), makes one network record per ad network the
// list names (placement ids of type 2 interstitial and 3 rewarded video), and drives those
// networks through a nested CompositeAdAdapter. After its first full load it loads placements
// one by one, `stepLoadInterval` seconds apart (step loading), through the networks'
// placement-level operations (IQueueAdAdapter).
//
// extraInfo (JSON): "validSources" (only these ad-list sources make records) and
// "stepLoadInterval" (seconds; 0, also when the key is missing, turns step loading off).
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/ad_adapter.h"
#include "ads/composite_ad_adapter.h"
#include "backend/zendra_ad_config.h"
#include "platform/core/sequence.h"

namespace cub {

struct ZendraRemoteConfig {
  std::vector<int> validSources;
  int stepLoadInterval = 0;
};

class ZendraAdAdapter : public IAdAdapter {
 public:
  static constexpr int AD_TYPE_INTERSTITIAL = 2;
  static constexpr int AD_TYPE_REWARD = 3;

  ZendraAdAdapter();
  ~ZendraAdAdapter() override;

  /// Keeps the record and asks the back-end for the ad list of application appID.
  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  /// The ad list's answer: builds the nested chain from it and preloads both kinds.
  void onAdListLoaded(const std::string& adListJson);

  void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) override;
  void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  bool canShowRewardAd() override;
  bool canShowInterstitialAd() override;
  std::optional<AdConfig> getConfig() const override { return baseAdConfig; }

  /// The network records made from the ad list, in order of first appearance.
  static std::vector<AdConfig> BuildRecords(const ZendraAdConfig& list, const AdConfig& base,
                                            const std::set<int>& validSources);

  CompositeAdAdapter* nestedChain() const { return _compositeAdAdapter.get(); }
  int StepLoadInterval() const { return stepLoadInterval; }
  bool stepLoading(bool reward) const { return reward ? rewardStepLoading : interstitialStepLoading; }

 private:
  void Preload(int type, std::shared_ptr<AdLoadListener> listener, const std::function<void()>& fullLoad);
  eng::Co StepLoad(int type, std::shared_ptr<AdLoadListener> listener, std::weak_ptr<bool> alive);
  IQueueAdAdapter* QueueAdapterFor(const PlacementConfig& entry) const;
  bool ShowFromList(int type, const std::shared_ptr<AdShowListener>& listener, const std::string& position);

  std::unique_ptr<CompositeAdAdapter> _compositeAdAdapter;
  std::optional<AdConfig> baseAdConfig;
  std::optional<ZendraAdConfig> zendraAdConfig;
  bool rewardFirstLoad = true;
  bool interstitialFirstLoad = true;
  bool rewardStepLoading = false;
  bool interstitialStepLoading = false;
  int stepLoadInterval = 2;
  std::vector<eng::SequenceHandle> steps_;
  std::shared_ptr<bool> alive_;  // answers and sequences check it before touching this
};

}  // namespace cub
