/*
 * Builds a list of adapters from configuration records and forwards each ad call to those whose
 * own record enables that kind of ad. Preloads and hideBanner reach every enabled adapter, while a
 * show stops at the first that qualifies. The list order set by init therefore decides who serves,
 * and nothing happens until init has filled it.
 */
#include "ads/composite_ad_adapter.h"

#include "ads/ad_adapter_registry.h"
#include "config/game_utils.h"
#include "platform/core/log.h"

namespace cub {
namespace {

// An adapter without a config counts as having every kind disabled.
bool Flag(const IAdAdapter& a, bool AdConfig::*flag) {
  const auto c = a.getConfig();
  return c && (*c).*flag;
}

}  // namespace

std::string CompositeAdAdapter::ClassName(const AdConfig& config) {
  return GameUtils::Capitialize(config.adID.value_or("")) + "AdAdapter";
}

void CompositeAdAdapter::init(const std::vector<AdConfig>& adConfigs) {
  for (const AdConfig& record : adConfigs) {
    const std::string adID = record.adID.value_or("");
    eng::Log::Debug("Initialize Ad:{}", adID);
    auto adapter = AdAdapterRegistry::Create(ClassName(record));
    if (!adapter) {
      eng::Log::Error("AdAdapter is Null![adID={}]", adID);
      continue;
    }
    // The adapter joins the list only once initialised; calling init again appends to the list and
    // does not replace it.
    adapter->init(record.appID, record.appKey, record);
    _adAdapters.push_back(std::move(adapter));
  }
}

void CompositeAdAdapter::init(const std::string&, const std::string&, const AdConfig&) {}

void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) {
  // All adapters share the one listener, so it may hear from several of them for a single preload.
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableReward)) a->preloadRewardVideoAd(vertical, listener);
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               std::shared_ptr<AdLoadListener> listener) {
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableInterstitial)) a->preloadInterstitialAd(width, height, vertical, listener);
}

void CompositeAdAdapter::hideBanner() {
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableBanner)) a->hideBanner();
}

void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) {
  // Banners have no readiness test: the first enabled adapter takes the call, and later ones are
  // not tried even if it shows nothing.
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableBanner)) return a->showBannerAd(width, height, showAtTop, std::move(listener));
}

void CompositeAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  // Moving the listener inside the loop is fine because the return ends it. When no adapter is
  // ready the listener is released without a call, so callers ask canShowInterstitialAd first.
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableInterstitial) && a->canShowInterstitialAd())
      return a->showInterstitialAd(std::move(listener), position);
}

void CompositeAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableReward) && a->canShowRewardAd()) return a->showRewardVideo(std::move(listener), position);
}

bool CompositeAdAdapter::canShowRewardAd() {
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableReward) && a->canShowRewardAd()) return true;
  return false;
}

bool CompositeAdAdapter::canShowInterstitialAd() {
  for (auto& a : _adAdapters)
    if (Flag(*a, &AdConfig::enableInterstitial) && a->canShowInterstitialAd()) return true;
  return false;
}

IAdAdapter* CompositeAdAdapter::GetAdAdapter(const std::string& adID) const {
  // An adapter whose record has no adID matches nothing, not even an empty string. The pointer
  // returned stays owned by this list.
  for (auto& a : _adAdapters)
    if (auto c = a->getConfig(); c && c->adID == adID) return a.get();
  return nullptr;
}

}  // namespace cub
