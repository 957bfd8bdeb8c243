#pragma once
// CompositeAdAdapter: the waterfall. One adapter per AdConfig, created by class name, in the
// configuration's order, which is the priority order: all enabled adapters preload, the first
// one that can show serves a show.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_adapter.h"

namespace cub {

class CompositeAdAdapter : public IAdAdapter {
 public:
  /// Creates and initialises one adapter per record ("Initialize Ad:<adID>"); a record whose
  /// class does not exist is logged ("AdAdapter is Null![adID=...]") and skipped.
  void init(const std::vector<AdConfig>& adConfigs);

  void init(const std::string& appID, const std::string& appKey, const AdConfig& config) override;
  void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) override;
  void hideBanner() override;
  void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) override;
  void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
  bool canShowRewardAd() override;
  bool canShowInterstitialAd() override;
  std::optional<AdConfig> getConfig() const override { return std::nullopt; }

  /// The first adapter whose record's adID equals adID exactly; null when none.
  IAdAdapter* GetAdAdapter(const std::string& adID) const;
  const std::vector<std::unique_ptr<IAdAdapter>>& adapters() const { return _adAdapters; }

  /// The adapter class a record selects: its adID capitalised, then "AdAdapter".
  static std::string ClassName(const AdConfig& config);

 private:
  std::vector<std::unique_ptr<IAdAdapter>> _adAdapters;
};

}  // namespace cub
