/*
 * Runs an ad's clock forward in steps and derives the close button, reward, countdown and
 * automatic closing from the elapsed time.
 */
#include "platform/host/full_screen_ad.h"

#include "platform/host/stand_in_ad_settings.h"

namespace eng {

// For a 30-second video the button comes at 30 with the reward; in early-close mode it comes at
// 15, unrewarded, with 15 seconds still on the countdown.
FullScreenAd::FullScreenAd(bool rewarded, const StandInAdSettings& settings)
    : rewarded_(rewarded),
      earnsReward_(rewarded && settings.mode != AdFillMode::EarlyClose),
      countdownShown_(rewarded ? settings.videoSeconds : settings.interstitialCloseSeconds),
      closeAt_(rewarded && !earnsReward_ ? countdownShown_ / 2 : countdownShown_) {
  if (settings.autoClose) autoCloseAfter_ = settings.autoCloseSeconds;
}

FullScreenAd::Step FullScreenAd::Advance(double seconds) {
  Step step;
  elapsed_ += seconds;
  // closeVisible_ lets this run once, so the reward is reported in one step only.
  if (!closeVisible_ && elapsed_ >= closeAt_) {
    closeVisible_ = true;
    closeVisibleAt_ = elapsed_;
    step.rewardEarned = earnsReward_;
  }
  step.closed = closeVisible_ && autoCloseAfter_ && elapsed_ >= closeVisibleAt_ + *autoCloseAfter_;
  return step;
}

AdScreenState FullScreenAd::Screen() const {
  return AdScreenState{rewarded_, elapsed_, elapsed_ < countdownShown_ ? countdownShown_ - elapsed_ : 0.0, closeVisible_};
}

}  // namespace eng
