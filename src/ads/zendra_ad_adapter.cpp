/*
 * Asks the back-end for an ad list, turns it into network records and runs those networks through
 * a nested chain. Until the answer arrives there is no chain, so nothing can be shown and banner
 * calls have no effect. Preloading goes either through the whole chain or through a sequence that
 * steps along the list, while showing tries the list's placements in order before falling back to
 * the chain. The alive flag ties late answers and sequences to the adapter's lifetime.
 */
#include "ads/zendra_ad_adapter.h"

#include <nlohmann/json.hpp>

#include "backend/zendra_config.h"
#include "backend/zendra_platform.h"
#include "platform/core/log.h"

namespace cub {
namespace {

// Joins ids with commas: "a" followed by "b" gives "a,b".
void Append(std::string& ids, const std::string& id) {
  if (!ids.empty()) ids += ",";
  ids += id;
}

// Returns nothing only when the text is not a JSON object. A field of the wrong type is ignored
// and keeps the struct's default, and so are list elements that are not integers.
std::optional<ZendraRemoteConfig> ParseRemoteConfig(const std::string& text) {
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  ZendraRemoteConfig c;
  if (const auto s = j.find("validSources"); s != j.end() && s->is_array())
    for (const auto& v : *s)
      if (v.is_number_integer()) c.validSources.push_back(v.get<int>());
  // A negative interval becomes 0, which turns step loading off.
  if (const auto i = j.find("stepLoadInterval"); i != j.end() && i->is_number_integer())
    c.stepLoadInterval = std::max(0, i->get<int>());
  return c;
}

}  // namespace

ZendraAdAdapter::ZendraAdAdapter() : alive_(std::make_shared<bool>(true)) {}

ZendraAdAdapter::~ZendraAdAdapter() {
  *alive_ = false;
  // Checked first so that teardown does not ask for a platform that was never made. The handles
  // may include finished sequences, as they are pruned only when a new one starts.
  if (ZendraPlatform::IsInstantiated())
    if (auto* platform = ZendraPlatform::Instance())
      for (const auto& s : steps_) platform->StopSequence(s);
}

void ZendraAdAdapter::init(const std::string& appID, const std::string& appKey, const AdConfig& config) {
  // Kept before the request because onAdListLoaded reads it for extraInfo and the record defaults.
  baseAdConfig = config;
  auto* platform = ZendraPlatform::Instance();
  if (!platform) return;
  std::weak_ptr<bool> alive = alive_;
  // The answer may come after this adapter is gone, so the callback holds the flag weakly and
  // tests it before using this.
  platform->GetAdList([this, alive](const std::string& answer) {
    if (auto a = alive.lock(); a && *a) onAdListLoaded(answer);
  }, appID, appKey);
}

// Merges the list's entries into one record per network, with ids in list order. Entries for unity
// "r1" (type 3), admob "i1" (type 2) and unity "r2" (type 3) give a unity record with rewardID
// "r1,r2", then an admob record with interstitialID "i1".
std::vector<AdConfig> ZendraAdAdapter::BuildRecords(const ZendraAdConfig& list, const AdConfig& base,
                                                    const std::set<int>& validSources) {
  std::vector<AdConfig> records;
  for (const PlacementConfig& entry : list.data) {
    // An empty set means no filter, not that every source is refused.
    if (!validSources.empty() && !validSources.count(entry.source)) continue;
    const std::string name = ZendraAdConfig::GetAdName(entry.source);
    if (name.empty()) continue;
    auto it = std::find_if(records.begin(), records.end(), [&](const AdConfig& r) { return r.adID == name; });
    if (it == records.end()) {
      AdConfig r;
      r.adID = name;
      r.testDevices = base.testDevices;
      r.debug = base.debug;
      records.push_back(std::move(r));
      // Fetched again because push_back may move the records and invalidate the old iterator.
      it = records.end() - 1;
    }
    if (name == "unity") it->appID = ZendraConfig::Instance().unityGameID;
    if (entry.type == AD_TYPE_REWARD) {
      Append(it->rewardID, entry.ad);
      it->enableReward = true;
    } else if (entry.type == AD_TYPE_INTERSTITIAL) {
      Append(it->interstitialID, entry.ad);
      it->enableInterstitial = true;
    }
  }
  return records;
}

void ZendraAdAdapter::onAdListLoaded(const std::string& adListJson) {
  eng::Log::Debug("{}", adListJson);
  // An unreadable answer counts as an empty list, so the list is set from here on and the chain is
  // still built, without records.
  zendraAdConfig = ZendraAdConfig::Parse(adListJson).value_or(ZendraAdConfig{});
  std::set<int> validSources;
  // Without usable extraInfo the interval keeps its current value, 2 at first, whereas an object
  // lacking the key sets it to 0.
  if (baseAdConfig && !baseAdConfig->extraInfo.empty()) {
    if (auto remote = ParseRemoteConfig(baseAdConfig->extraInfo)) {
      validSources.insert(remote->validSources.begin(), remote->validSources.end());
      stepLoadInterval = remote->stepLoadInterval;
    } else {
      eng::Log::Error("Zendra extraInfo is not a JSON object; every source is used");
    }
  }
  eng::Log::Debug("Zendra Ad Initialize...");
  eng::Log::Debug("Zendra stepLoadInterval {}", stepLoadInterval);
  _compositeAdAdapter = std::make_unique<CompositeAdAdapter>();
  _compositeAdAdapter->init(BuildRecords(*zendraAdConfig, baseAdConfig.value_or(AdConfig{}), validSources));
  // Must follow the chain's init, since a full load goes straight to the chain.
  preloadRewardVideoAd(true, std::make_shared<AdLoadListener>());
  preloadInterstitialAd(0, 0, true, std::make_shared<AdLoadListener>());
}

// Chooses between a full load and step loading, with separate flags for each kind of ad. An
// interval of 0 makes every call a full load.
void ZendraAdAdapter::Preload(int type, std::shared_ptr<AdLoadListener> listener, const std::function<void()>& fullLoad) {
  const bool reward = type == AD_TYPE_REWARD;
  bool& firstLoad = reward ? rewardFirstLoad : interstitialFirstLoad;
  bool& running = reward ? rewardStepLoading : interstitialStepLoading;
  if (!firstLoad && stepLoadInterval != 0) {
    // A call made while this kind is already stepping is dropped, together with its listener.
    if (running || !zendraAdConfig) return;  // before the list there is nothing to step through
    auto* platform = ZendraPlatform::Instance();
    if (!platform) return;
    // Set before the sequence starts, so that the sequence's own reset at its end is the last
    // write.
    running = true;
    std::erase_if(steps_, [](const eng::SequenceHandle& s) { return !s.running(); });
    steps_.push_back(platform->StartSequence(StepLoad(type, std::move(listener), alive_)));
    return;
  }
  if (_compositeAdAdapter) fullLoad();
  // Cleared even when there is no chain yet, so a call made before the list arrives uses up the
  // full load.
  firstLoad = false;
}

void ZendraAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener) {
  // Capturing by reference works because Preload runs the function before it returns and never
  // stores it.
  Preload(AD_TYPE_REWARD, listener, [&] { _compositeAdAdapter->preloadRewardVideoAd(vertical, listener); });
}

void ZendraAdAdapter::preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener) {
  Preload(AD_TYPE_INTERSTITIAL, listener,
          [&] { _compositeAdAdapter->preloadInterstitialAd(width, height, vertical, listener); });
}

IQueueAdAdapter* ZendraAdAdapter::QueueAdapterFor(const PlacementConfig& entry) const {
  if (!_compositeAdAdapter) return nullptr;
  // Gives null for a network without placement-level operations as well as for one not in the
  // chain; callers pass over both.
  return dynamic_cast<IQueueAdAdapter*>(_compositeAdAdapter->GetAdAdapter(ZendraAdConfig::GetAdName(entry.source)));
}

// Loads the entries of one type with a wait after each. Three usable entries at an interval of 2
// load at about 0, 2 and 4 seconds, and the running flag clears at about 6.
eng::Co ZendraAdAdapter::StepLoad(int type, std::shared_ptr<AdLoadListener> listener, std::weak_ptr<bool> alive) {
  const std::vector<PlacementConfig> entries = zendraAdConfig->data;  // a copy: a new list may arrive meanwhile
  for (const PlacementConfig& entry : entries) {
    if (entry.type != type) continue;
    // Looked up afresh for each entry, because a new list replaces the chain and its adapters
    // during a wait.
    IQueueAdAdapter* adapter = QueueAdapterFor(entry);
    if (!adapter) continue;  // passed over without waiting
    if (type == AD_TYPE_REWARD) adapter->preloadRewardVideoAd(entry.ad, listener);
    else adapter->preloadInterstitialAd(entry.ad, listener);
    co_await eng::Seconds(float(stepLoadInterval));
    // The adapter may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (auto a = alive.lock(); !a || !*a) co_return;
  }
  (type == AD_TYPE_REWARD ? rewardStepLoading : interstitialStepLoading) = false;
}

// Shows the first ready placement of the type, so list order is the priority. False means nothing
// was shown and the listener is still free for the caller's fallback.
bool ZendraAdAdapter::ShowFromList(int type, const std::shared_ptr<AdShowListener>& listener, const std::string& position) {
  if (!zendraAdConfig) return false;
  for (const PlacementConfig& entry : zendraAdConfig->data) {
    if (entry.type != type) continue;
    IQueueAdAdapter* adapter = QueueAdapterFor(entry);
    if (!adapter) continue;
    const std::string name = ZendraAdConfig::GetAdName(entry.source);
    if (type == AD_TYPE_REWARD && adapter->canShowReward(entry.ad)) {
      eng::Log::Debug("Before Show Video adID={}, placementID={}", name, entry.ad);
      adapter->showRewardVideo(entry.ad, listener, position);
      return true;
    }
    if (type == AD_TYPE_INTERSTITIAL && adapter->canShowInterstitial(entry.ad)) {
      eng::Log::Debug("Before Show Interstitial adID={}, placementID={}", name, entry.ad);
      adapter->showInterstitialAd(entry.ad, listener, position);
      return true;
    }
  }
  return false;
}

void ZendraAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (ShowFromList(AD_TYPE_REWARD, listener, position)) return;
  if (_compositeAdAdapter) _compositeAdAdapter->showRewardVideo(std::move(listener), position);
}

void ZendraAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (ShowFromList(AD_TYPE_INTERSTITIAL, listener, position)) return;
  if (_compositeAdAdapter) _compositeAdAdapter->showInterstitialAd(std::move(listener), position);
}

// Readiness is asked of the chain alone, not of the list's placements.
bool ZendraAdAdapter::canShowRewardAd() { return _compositeAdAdapter && _compositeAdAdapter->canShowRewardAd(); }

bool ZendraAdAdapter::canShowInterstitialAd() {
  return _compositeAdAdapter && _compositeAdAdapter->canShowInterstitialAd();
}

void ZendraAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) {
  if (_compositeAdAdapter) _compositeAdAdapter->showBannerAd(width, height, showAtTop, std::move(listener));
}

void ZendraAdAdapter::hideBanner() {
  if (_compositeAdAdapter) _compositeAdAdapter->hideBanner();
}

}  // namespace cub
