/*
 * Simulates one network's ads, where each pair of kind and placement is a key that moves from
 * loading_ to ready_ and leaves ready_ when shown. Load enters the key with its end time, Advance
 * settles it once the clock gets there, and Show takes it out and fills showing_. Advance then
 * plays the ad and calls Close when it ends; a tap can close it too. Events are queued for the
 * worker with copies of what they need, so they do not read this object's fields later.
 */
#include "platform/host/network_ad_sdk.h"

#include "platform/core/log.h"

namespace eng {
namespace {
const char* KindName(NetworkAdKind k) { return k == NetworkAdKind::Rewarded ? "rewarded" : "interstitial"; }
}  // namespace

NetworkAdSdk::NetworkAdSdk(std::string network, StandInAdSettings settings)
    : network_(std::move(network)), settings_(settings) {}

NetworkAdSdk::~NetworkAdSdk() = default;

void NetworkAdSdk::SetEvents(NetworkAdEvents events) { events_.Set(std::move(events)); }

void NetworkAdSdk::Initialize(const std::string& appID) {
  initialized_ = true;
  Log::Debug("{} SDK init: application {}, mode {}", network_, appID.empty() ? "not given" : appID,
             AdFillModeName(settings_.mode));
}

void NetworkAdSdk::Load(NetworkAdKind kind, const std::string& placement) {
  const Key key{kind, placement};
  // The key includes the kind, so one placement id can be loaded as interstitial and as rewarded
  // side by side. Refused calls are not added to loadsStarted_.
  if (!initialized_ || loading_.count(key) || ready_.count(key)) return;
  loading_[key] = now_ + settings_.LoadTime();
  loadsStarted_.emplace_back(now_, placement);
  Log::Debug("{} SDK: loading {} {}", network_, KindName(kind), placement);
}

bool NetworkAdSdk::IsReady(NetworkAdKind kind, const std::string& placement) const {
  return ready_.count({kind, placement}) > 0;
}

void NetworkAdSdk::Show(NetworkAdKind kind, const std::string& placement) {
  const Key key{kind, placement};
  // A placement refused because another ad is on screen keeps its place in ready_ and can be shown
  // later.
  if (showing_ || !ready_.count(key)) {
    Raise([kind, placement](NetworkAdEvents& e) { if (e.showFailed) e.showFailed(kind, placement, kShowFailCode, "No ad to show"); });
    return;
  }
  ready_.erase(key);  // a shown placement is used up; the game loads it again
  if (settings_.mode == AdFillMode::ShowFail) {
    Raise([kind, placement](NetworkAdEvents& e) { if (e.showFailed) e.showFailed(kind, placement, kShowFailCode, "Show failed"); });
    return;
  }
  showing_.emplace(kind == NetworkAdKind::Rewarded, settings_);
  // Kept for the rewarded and closed events, which are raised later from Advance and Close, where
  // the caller no longer passes the placement.
  showingPlacement_ = placement;
  Raise([kind, placement](NetworkAdEvents& e) { if (e.opened) e.opened(kind, placement); });
}

void NetworkAdSdk::TapClose() {
  // The ad decides whether the tap counts; if it returns false, it stays on screen.
  if (showing_ && showing_->TapClose()) Close();
}

std::optional<AdScreenState> NetworkAdSdk::Screen() const {
  if (!showing_) return std::nullopt;
  return showing_->Screen();
}

void NetworkAdSdk::Close() {
  const NetworkAdKind kind = showing_->rewarded() ? NetworkAdKind::Rewarded : NetworkAdKind::Interstitial;
  showing_.reset();
  // The placement is copied into the event, so a following Show that overwrites showingPlacement_
  // cannot change what a queued event reports.
  Raise([kind, placement = showingPlacement_](NetworkAdEvents& e) { if (e.closed) e.closed(kind, placement); });
}

void NetworkAdSdk::Advance(double seconds) {
  now_ += seconds;
  // Walks the keys in map order, not by end time. If loads ending at 1.0 and 1.2 are both passed
  // by a step to 1.5, their events come in key order, interstitials before rewarded.
  for (auto it = loading_.begin(); it != loading_.end();) {
    if (now_ < it->second) {
      ++it;
      continue;
    }
    // Named copies: a lambda cannot capture a structured binding before C++20 in every compiler
    // the game builds with (the browser's clang refuses it).
    const auto kind = it->first.first;
    const auto placement = it->first.second;
    // The copies above have to come first, as erasing destroys the entry they are read from. erase
    // returns the next entry, so the loop moves on without ++it.
    it = loading_.erase(it);
    if (settings_.LoadFills()) {
      ready_.insert({kind, placement});
      Raise([kind, placement](NetworkAdEvents& e) { if (e.loaded) e.loaded(kind, placement); });
    } else {
      // A load without an ad leaves the key in neither container, so nothing retries until the
      // game calls Load again.
      const int code = settings_.mode == AdFillMode::Fail ? kLoadFailCode : kNoFillCode;
      Raise([kind, placement, code](NetworkAdEvents& e) {
        if (e.loadFailed) e.loadFailed(kind, placement, code, code == kNoFillCode ? "No fill" : "Network error");
      });
    }
  }
  if (!showing_) return;
  const FullScreenAd::Step step = showing_->Advance(seconds);
  // Raised ahead of Close, so the reward is queued before the closed event when both fall in one
  // step.
  if (step.rewardEarned) Raise([placement = showingPlacement_](NetworkAdEvents& e) { if (e.rewarded) e.rewarded(placement); });
  if (step.closed) Close();
}

}  // namespace eng
