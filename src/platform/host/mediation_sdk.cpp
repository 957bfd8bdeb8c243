/*
 * Simulates ad loading and showing against now_, which moves only in Advance. An interstitial or
 * rewarded load goes from Idle to Loading with a due time; the first Advance at or past that time
 * settles it, and a successful show puts a full-screen ad into showing_, which Advance then plays
 * until Close. Both kinds share showing_, so one ad is on screen at a time. State changes at once
 * on the caller's thread, while the matching event is queued through Raise and may reach the game
 * later. Init has to come before interstitial loads and shows can succeed.
 */
#include "platform/host/mediation_sdk.h"

#include <utility>

#include "platform/core/log.h"

namespace eng {

MediationSdk::MediationSdk(StandInAdSettings settings)
    : settings_(settings) {}

MediationSdk::~MediationSdk() = default;

void MediationSdk::SetEvents(MediationEvents events) { events_.Set(std::move(events)); }

void MediationSdk::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  initialized_ = true;
  Log::Debug("Mediation SDK init: {} ad units, mode {}, key {}", adUnits.size(), AdFillModeName(settings_.mode),
             appKey.empty() ? "missing" : "given");
  // Interstitial and banner units start nothing here; the game asks for those itself. A second
  // Init does not restart a rewarded load under way, since StartRewardLoad acts only from Idle.
  for (const auto& unit : adUnits)
    if (unit == "rewardedvideo") StartRewardLoad();
}

void MediationSdk::ValidateIntegration() { Log::Debug("Mediation SDK: integration valid"); }

void MediationSdk::SetAdaptersDebug(bool on) { Log::Debug("Mediation SDK: network adapters' debug {}", on ? "on" : "off"); }

void MediationSdk::StartRewardLoad() {
  if (reward_ != Load::Idle) return;
  reward_ = Load::Loading;
  // With the default settings a load started at now_ 10 is due at 11, or at 25 in the slow mode.
  rewardDue_ = now_ + settings_.LoadTime();
}

bool MediationSdk::IsInterstitialReady() const { return initialized_ && interstitial_ == Load::Ready; }

void MediationSdk::LoadInterstitial() {
  // A repeated call while loading keeps the first due time, and a ready ad is not replaced.
  if (!initialized_ || interstitial_ != Load::Idle) return;
  interstitial_ = Load::Loading;
  interstitialDue_ = now_ + settings_.LoadTime();
}

bool MediationSdk::IsRewardedVideoAvailable() const { return initialized_ && reward_ == Load::Ready; }

void MediationSdk::ShowInterstitial() {
  // A refused show leaves interstitial_ untouched, so an ad that was ready while another one was
  // on screen is still ready afterwards.
  if (showing_ || !IsInterstitialReady()) {
    Raise([](MediationEvents& e) { if (e.interstitialShowFailed) e.interstitialShowFailed(kShowFailCode, "No ad to show"); });
    return;
  }
  interstitial_ = Load::Idle;  // a shown interstitial is used up; the game loads the next one
  // This failure comes after the ad was used up, unlike the refusal above: the game has to call
  // LoadInterstitial again.
  if (settings_.mode == AdFillMode::ShowFail) {
    Raise([](MediationEvents& e) { if (e.interstitialShowFailed) e.interstitialShowFailed(kShowFailCode, "Show failed"); });
    return;
  }
  // The flag says whether the ad is a rewarded one; Close reads it back through rewarded() to pick
  // the events.
  showing_.emplace(false, settings_);
  Raise([](MediationEvents& e) {
    if (e.interstitialOpened) e.interstitialOpened();
    if (e.interstitialShowSucceeded) e.interstitialShowSucceeded();
  });
}

void MediationSdk::ShowRewardedVideo() {
  if (showing_ || !IsRewardedVideoAvailable()) {
    Raise([](MediationEvents& e) { if (e.rewardShowFailed) e.rewardShowFailed(kShowFailCode, "No video available"); });
    return;
  }
  reward_ = Load::Idle;
  // Raised before the outcome of the show, so the game hears that the video is gone before it
  // hears of opening or failure.
  Raise([](MediationEvents& e) { if (e.rewardAvailabilityChanged) e.rewardAvailabilityChanged(false); });
  if (settings_.mode == AdFillMode::ShowFail) {
    Raise([](MediationEvents& e) { if (e.rewardShowFailed) e.rewardShowFailed(kShowFailCode, "Show failed"); });
    // Close normally starts the next load, but no ad went on screen here, so Close will not run
    // and the load starts now.
    StartRewardLoad();
    return;
  }
  showing_.emplace(true, settings_);
  Raise([](MediationEvents& e) {
    if (e.rewardOpened) e.rewardOpened();
    if (e.rewardStarted) e.rewardStarted();
  });
}

void MediationSdk::LoadBanner(const std::string& size, int position) {
  Log::Debug("Mediation SDK: banner {} at position {}", size, position);
  // A banner has no Loading state or due time: its result is settled in this call, and fills is
  // captured by value because the event runs later on the worker.
  const bool fills = settings_.LoadFills();
  Raise([fills](MediationEvents& e) {
    if (fills) {
      if (e.bannerLoaded) e.bannerLoaded();
    } else if (e.bannerLoadFailed) {
      e.bannerLoadFailed(kNoFillCode, "No banner to show");
    }
  });
}

void MediationSdk::DisplayBanner() { bannerShown_ = true; }
void MediationSdk::HideBanner() { bannerShown_ = false; }

void MediationSdk::TapClose() {
  if (showing_ && showing_->TapClose()) Close();
}

void MediationSdk::Close() {
  // Read before reset() destroys the ad. Close needs showing_ to be set; TapClose and Advance both
  // check that first.
  const bool rewarded = showing_->rewarded();
  showing_.reset();
  if (!rewarded) {
    Raise([](MediationEvents& e) { if (e.interstitialClosed) e.interstitialClosed(); });
    return;
  }
  Raise([](MediationEvents& e) {
    if (e.rewardEnded) e.rewardEnded();
    if (e.rewardClosed) e.rewardClosed();
  });
  StartRewardLoad();  // the SDK keeps a video loaded by itself
}

std::optional<AdScreenState> MediationSdk::Screen() const {
  if (!showing_) return std::nullopt;
  return showing_->Screen();
}

void MediationSdk::Advance(double seconds) {
  now_ += seconds;
  if (interstitial_ == Load::Loading && now_ >= interstitialDue_) {
    const bool fills = settings_.LoadFills();
    // Without an ad the state returns to Idle, so LoadInterstitial is accepted again; nothing
    // retries by itself, unlike the rewarded video below.
    interstitial_ = fills ? Load::Ready : Load::Idle;
    const int code = settings_.mode == AdFillMode::Fail ? kLoadFailCode : kNoFillCode;
    Raise([fills, code](MediationEvents& e) {
      if (fills) {
        if (e.interstitialReady) e.interstitialReady();
      } else if (e.interstitialLoadFailed) {
        e.interstitialLoadFailed(code, code == kNoFillCode ? "No ads to show" : "Load failed: network error");
      }
    });
  }
  // A failed try stays in Loading and only moves its due time, so StartRewardLoad cannot start a
  // second load meanwhile. If the try ends at now_ 1, the next is due at 31, and each failed try
  // reports availability false again.
  if (reward_ == Load::Loading && now_ >= rewardDue_) {
    const bool fills = settings_.LoadFills();
    // No fill: the SDK tries again later by itself, as the phone SDK does.
    if (fills) reward_ = Load::Ready;
    else rewardDue_ = now_ + kNoFillRetrySeconds;
    Raise([fills](MediationEvents& e) { if (e.rewardAvailabilityChanged) e.rewardAvailabilityChanged(fills); });
  }
  if (!showing_) return;
  const FullScreenAd::Step step = showing_->Advance(seconds);
  // Raised before Close, so when one step both earns the reward and closes the ad, the reward
  // event still comes ahead of ended and closed.
  if (step.rewardEarned) Raise([](MediationEvents& e) { if (e.rewarded) e.rewarded(kRewardedPlacement); });
  if (step.closed) Close();
}

}  // namespace eng
