#pragma once
// The timeline of a stand-in SDK's full-screen ad, shared by the mediation SDK and the network
// SDKs: a rewarded video earns its reward when its countdown ends and then shows its close
// button (in the early-close mode the viewer skips it at half the countdown, unrewarded); an
// interstitial shows its close button after a short delay. Without a viewer (autoClose) the ad
// closes itself a little after its close button appears.
#include <optional>

namespace eng {

struct StandInAdSettings;

/// The full-screen ad on show, for the screen that draws it.
struct AdScreenState {
  bool rewarded = false;
  double elapsed = 0;         // seconds since it opened
  double countdown = 0;       // seconds left until the reward (rewarded) or the close button
  bool closeVisible = false;  // the close button is there
};

class FullScreenAd {
 public:
  /// What one step of the clock brought.
  struct Step {
    bool rewardEarned = false;  // the reward was earned in this step
    bool closed = false;        // the ad closed itself in this step
  };

  /// The timeline is fixed when the ad opens.
  FullScreenAd(bool rewarded, const StandInAdSettings& settings);
  /// Runs the ad's clock forward.
  Step Advance(double seconds);
  /// The viewer taps close: true (the ad is over) when the button is there.
  bool TapClose() const { return closeVisible_; }
  AdScreenState Screen() const;
  bool rewarded() const { return rewarded_; }

 private:
  bool rewarded_;
  bool earnsReward_;                      // a rewarded video watched to its end
  double countdownShown_;                 // the full countdown, even when the viewer skips at its half
  double closeAt_;                        // the close button appears then
  std::optional<double> autoCloseAfter_;  // closes itself this long after the button appears
  double elapsed_ = 0;
  bool closeVisible_ = false;
  double closeVisibleAt_ = 0;
};

}  // namespace eng
