#pragma once
// Stand-in for the ad-mediation SDK: interstitials, rewarded videos and banners. Like the phone
// SDK it loads with a delay, keeps rewarded videos loaded by itself and reports everything
// through events called on its own worker thread. Its clock is the game's: the game advances it
// every frame (Advance), so a headless run plays the same timeline in game time as a window.
//
// How it behaves is set per run (StandInAdSettings): fill, no fill, slow fill, load failure,
// show failure, or a rewarded video the viewer closes before the reward is earned.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/full_screen_ad.h"
#include "platform/host/sdk_events.h"

#include <nlohmann/json_fwd.hpp>

namespace eng {

enum class AdFillMode { Fill, NoFill, Slow, Fail, ShowFail, EarlyClose };

/// The names of --ads MODE: "fill", "nofill", "slow", "fail", "show-fail", "early-close".
std::optional<AdFillMode> ParseAdFillMode(std::string_view name);
std::string_view AdFillModeName(AdFillMode mode);

struct StandInAdSettings {
  AdFillMode mode = AdFillMode::Fill;
  double loadSeconds = 1.0;          // a load that fills or fails
  double slowLoadSeconds = 15.0;     // a load in the slow mode
  double videoSeconds = 6.0;         // a rewarded video's countdown until the reward is earned
  double interstitialCloseSeconds = 2.0;  // an interstitial's close button appears after this
  // Headless there is no viewer to tap close: the ad closes itself this long after its close
  // button appears (and in the early-close mode, at half the countdown).
  double autoCloseSeconds = 0.5;
  bool autoClose = true;

  /// base with the fields present in j (keys "mode", "loadSeconds", ...); a bad mode or a
  /// negative time throws std::invalid_argument naming the key.
  static StandInAdSettings FromJson(const nlohmann::json& j, StandInAdSettings base);
  static StandInAdSettings FromJson(const nlohmann::json& j) { return FromJson(j, StandInAdSettings{}); }
};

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

  double LoadTime() const;
  bool LoadFills() const;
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
