#pragma once
// Stand-in for the ad-mediation SDK: interstitials, rewarded videos and banners. Like the phone
// SDK it loads with a delay, keeps rewarded videos loaded by itself and reports everything
// through events called on its own worker thread. Its clock is the game's: the game advances it
// every frame (Advance), so a headless run plays the same timeline in game time as a window.
//
// How it behaves is set per run (StandInAdSettings).
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/full_screen_ad.h"
#include "platform/host/sdk_events.h"
#include "platform/host/stand_in_ad_settings.h"

namespace eng {

/// What the SDK's events reach. Every callback is optional and runs on the SDK's worker thread.
struct MediationEvents {
  std::function<void()> interstitialReady;
  std::function<void(int code, const std::string& description)> interstitialLoadFailed;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(int code, const std::string& description)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialClosed;
  std::function<void()> rewardOpened;
  std::function<void()> rewardClosed;
  std::function<void(bool available)> rewardAvailabilityChanged;
  std::function<void()> rewardStarted;
  std::function<void()> rewardEnded;
  std::function<void(const std::string& placementName)> rewarded;
  std::function<void(int code, const std::string& description)> rewardShowFailed;
  std::function<void()> bannerLoaded;
  std::function<void(int code, const std::string& description)> bannerLoadFailed;
};

class MediationSdk {
 public:
  static constexpr int kNoFillCode = 509;
  static constexpr int kLoadFailCode = 520;
  static constexpr int kShowFailCode = 1022;
  static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";
  static constexpr double kNoFillRetrySeconds = 30;

  explicit MediationSdk(StandInAdSettings settings = {});
  ~MediationSdk();

  /// Starts the SDK with an application key and its ad units; rewarded videos begin loading.
  void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
  void ValidateIntegration();
  void SetAdaptersDebug(bool on);
  /// Replaces the event targets (main thread, before the first event matters).
  void SetEvents(MediationEvents events);

  bool IsInterstitialReady() const;
  void LoadInterstitial();
  void ShowInterstitial();
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  void LoadBanner(const std::string& size, int position);
  void DisplayBanner();
  void HideBanner();

  /// The viewer taps the close button; ignored while it is not shown.
  void TapClose();
  /// The ad on screen, if any.
  std::optional<AdScreenState> Screen() const;
  /// Runs the SDK's clock forward (main thread, once a frame).
  void Advance(double seconds);
  /// Waits until every event raised so far has been delivered.
  void Drain() { events_.Drain(); }

  const StandInAdSettings& settings() const { return settings_; }
  bool initialized() const { return initialized_; }

 private:
  enum class Load { Idle, Loading, Ready };

  void StartRewardLoad();
  void Close();
  template <class F> void Raise(F&& deliver) { events_.Raise(std::forward<F>(deliver)); }

  StandInAdSettings settings_;
  bool initialized_ = false;
  bool bannerShown_ = false;
  Load interstitial_ = Load::Idle, reward_ = Load::Idle;
  double interstitialDue_ = 0, rewardDue_ = 0, now_ = 0;
  std::optional<FullScreenAd> showing_;
  SdkEvents<MediationEvents> events_;  // last: its worker is joined before the fields above go
};

}  // namespace eng
