/*
 * Runs one ad network, chosen by name, through a common SDK interface in which every load,
 * readiness test and show concerns a single placement. The calls without a placement go through
 * the IDs in the config: preloads request all of them, shows take the first that is ready. SDK
 * events hop to the main thread and find their way back by placement for loads, and through one
 * shared listener for shows. init must come first, because without a config every preload, test
 * and show does nothing.
 */
#include "ads/network_ad_adapter.h"

#include "ads/main_thread_hop.h"
#include "config/main_thread_dispatcher.h"
#include "config/singleton_component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/host/host_sdks.h"
#include "platform/host/network_ad_sdk.h"

namespace cub {
namespace {

using eng::NetworkAdKind;

const char* KindName(NetworkAdKind k) { return k == NetworkAdKind::Rewarded ? "Reward" : "Interstitial"; }

}  // namespace

void NetworkAdObject::Update() {
  auto& sdk = eng::HostSdks::Network(network);
  // Advance moves the SDK's clock by real frame time, untouched by the game's time scale, and
  // Drain then waits for the events this raised.
  sdk.Advance(world().time().unscaledDeltaTime);
  sdk.Drain();
}

NetworkAdAdapter::NetworkAdAdapter(std::string network)
    : network_(std::move(network)), alive_(std::make_shared<bool>(true)) {}

// Clearing the flag first makes handlers already queued skip their work, which would otherwise use
// members of a destroyed adapter. The host survives scene changes, so it is removed here.
NetworkAdAdapter::~NetworkAdAdapter() {
  *alive_ = false;
  if (auto* host = host_.get()) host->world().Destroy(host->object());
}

eng::NetworkAdSdk& NetworkAdAdapter::Sdk() const { return eng::HostSdks::Network(network_); }

void NetworkAdAdapter::init(const std::string& appID, const std::string&, const AdConfig& config) {
  config_ = config;
  Sdk().Initialize(appID);
  MainThreadDispatcher::Instance();  // before the first event can arrive
  Subscribe();
  if (eng::World* world = SingletonWorld::Get()) {
    eng::Object& o = world->CreateObject(network_ + "AdObject");
    world->DontDestroyOnLoad(o);
    auto& host = o.AddComponent<NetworkAdObject>();
    // Update uses this name to pick its SDK, so it is set right after the component is added,
    // before a frame can run.
    host.network = network_;
    host_ = host.ref<NetworkAdObject>();
  }
}

void NetworkAdAdapter::Subscribe() {
  // The handlers capture this but use it only inside main(...), which checks that the adapter
  // still exists before running the work. New handlers have to do the same and copy their string
  // arguments, as these do.
  const auto main = MainThreadHop(alive_);
  eng::NetworkAdEvents e;
  e.loaded = [this, main](NetworkAdKind kind, const std::string& placement) {
    main([this, kind, placement] {
      eng::Log::Debug("{} {} loaded: {}", network_, KindName(kind), placement);
      // Looked up when the work runs, so the listener of the latest preload for this placement
      // gets the result. A preload without a listener stores null, hence the second test.
      if (auto it = loadListeners_.find(placement); it != loadListeners_.end() && it->second) it->second->onSuccess(placement);
    });
  };
  e.loadFailed = [this, main](NetworkAdKind kind, const std::string& placement, int code, const std::string& message) {
    main([this, kind, placement, code, message] {
      eng::Log::Debug("{} {} load failed: {} code:{}, error:{}", network_, KindName(kind), placement, code, message);
      if (auto it = loadListeners_.find(placement); it != loadListeners_.end() && it->second)
        it->second->onError(placement, message);
    });
  };
  e.opened = [this, main](NetworkAdKind kind, const std::string& placement) {
    main([this, kind, placement] { eng::Log::Debug("{} {} opened: {} at {}", network_, KindName(kind), placement, showPosition_); });
  };
  e.showFailed = [this, main](NetworkAdKind kind, const std::string& placement, int code, const std::string& message) {
    main([this, kind, placement, code, message] {
      eng::Log::Error("{} {} show failed: {} code:{}, error:{}", network_, KindName(kind), placement, code, message);
    });
  };
  e.rewarded = [this, main](const std::string& placement) {
    main([this, placement] {
      eng::Log::Debug("{} Reward earned: {}", network_, placement);
      // A rewarded video reports its end here, with the placement telling the game what was
      // earned.
      if (auto l = showListener_) l->onClose(placement);
    });
  };
  e.closed = [this, main](NetworkAdKind kind, const std::string& placement) {
    main([this, kind, placement] {
      eng::Log::Debug("{} {} closed: {}", network_, KindName(kind), placement);
      // Limited to interstitials because a rewarded video has already reported through the
      // rewarded event; without this test, a finished video would call onClose twice.
      if (kind == NetworkAdKind::Interstitial)
        if (auto l = showListener_) l->onClose("");
    });
  };
  Sdk().SetEvents(std::move(e));
}

void NetworkAdAdapter::Preload(NetworkAdKind kind, const std::string& placementID, std::shared_ptr<AdLoadListener> listener) {
  if (!config_ || placementID.empty()) return;
  // Stored before the load starts, so its result finds the listener. The key is the placement
  // alone: a later preload of the same ID replaces the listener, even for the other kind of ad.
  loadListeners_[placementID] = std::move(listener);
  Sdk().Load(kind, placementID);
}

void NetworkAdAdapter::preloadRewardVideoAd(bool, std::shared_ptr<AdLoadListener> listener) {
  if (!config_) return;
  // Each ID gets a copy of the same listener, which can therefore be called once per placement:
  // three IDs can bring three results.
  for (const auto& id : config_->getRewardIDs()) Preload(NetworkAdKind::Rewarded, id, listener);
}

void NetworkAdAdapter::preloadInterstitialAd(int, int, bool, std::shared_ptr<AdLoadListener> listener) {
  if (!config_) return;
  for (const auto& id : config_->getInterstitialIDs()) Preload(NetworkAdKind::Interstitial, id, listener);
}

// Takes the placement as given without looking for it in the config's list, though a config must
// still be set.
void NetworkAdAdapter::preloadRewardVideoAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) {
  Preload(NetworkAdKind::Rewarded, placementID, std::move(listener));
}

void NetworkAdAdapter::preloadInterstitialAd(const std::string& placementID, std::shared_ptr<AdLoadListener> listener) {
  Preload(NetworkAdKind::Interstitial, placementID, std::move(listener));
}

bool NetworkAdAdapter::CanShow(NetworkAdKind kind, const std::string& placementID) {
  if (!config_) return false;
  // The record's switch overrides the SDK: an ad that is loaded and ready still does not show when
  // its kind is disabled.
  const bool enabled = kind == NetworkAdKind::Rewarded ? config_->enableReward : config_->enableInterstitial;
  return enabled && Sdk().IsReady(kind, placementID);
}

bool NetworkAdAdapter::canShowReward(const std::string& placementID) { return CanShow(NetworkAdKind::Rewarded, placementID); }

bool NetworkAdAdapter::canShowInterstitial(const std::string& placementID) {
  return CanShow(NetworkAdKind::Interstitial, placementID);
}

bool NetworkAdAdapter::canShowRewardAd() {
  if (!config_) return false;
  // One ready placement is enough; showRewardVideo searches the same IDs in the same order, so it
  // picks the one found here if nothing changes in between.
  for (const auto& id : config_->getRewardIDs())
    if (canShowReward(id)) return true;
  return false;
}

bool NetworkAdAdapter::canShowInterstitialAd() {
  if (!config_) return false;
  for (const auto& id : config_->getInterstitialIDs())
    if (canShowInterstitial(id)) return true;
  return false;
}

void NetworkAdAdapter::Show(NetworkAdKind kind, const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                            const std::string& position) {
  // Checked again here because the calls that name a placement come straight in. On failure the
  // new listener is released without a call, and the previous show's listener and position stay.
  if (!CanShow(kind, placementID)) return;
  // One slot serves both kinds of ad, so starting a show takes the callback away from an earlier
  // one that has not reported yet. It is filled before Show so that the first event finds it.
  showListener_ = std::move(listener);
  showPosition_ = position;
  Sdk().Show(kind, placementID);
}

void NetworkAdAdapter::showRewardVideo(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                                       const std::string& position) {
  Show(NetworkAdKind::Rewarded, placementID, std::move(listener), position);
}

void NetworkAdAdapter::showInterstitialAd(const std::string& placementID, std::shared_ptr<AdShowListener> listener,
                                          const std::string& position) {
  Show(NetworkAdKind::Interstitial, placementID, std::move(listener), position);
}

void NetworkAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!config_) return;
  // The order of the IDs is their priority. The listener is moved at most once, since the return
  // leaves the loop with the first ready placement.
  for (const auto& id : config_->getRewardIDs())
    if (canShowReward(id)) return showRewardVideo(id, std::move(listener), position);
}

void NetworkAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) {
  if (!config_) return;
  // With IDs A, B and C where only B and C are ready, B is shown and C stays loaded for a later
  // call.
  for (const auto& id : config_->getInterstitialIDs())
    if (canShowInterstitial(id)) return showInterstitialAd(id, std::move(listener), position);
}

}  // namespace cub
