#include "platform/host/full_screen_ad.h"

#include "platform/host/stand_in_ad_settings.h"

namespace eng {

FullScreenAd::FullScreenAd(bool rewarded, const StandInAdSettings& settings)
    : rewarded_(rewarded), earlyClose_(rewarded && settings.mode == AdFillMode::EarlyClose) {}

double FullScreenAd::Until(const StandInAdSettings& settings) const {
  if (!rewarded_) return settings.interstitialCloseSeconds;
  return earlyClose_ ? settings.videoSeconds / 2 : settings.videoSeconds;
}

FullScreenAd::Step FullScreenAd::Advance(double seconds, const StandInAdSettings& settings) {
  Step step;
  elapsed_ += seconds;
  if (!closeVisible_ && elapsed_ >= Until(settings)) {
    closeVisible_ = true;
    closeVisibleAt_ = elapsed_;
    step.rewardEarned = rewarded_ && !earlyClose_;
  }
  step.closed = closeVisible_ && settings.autoClose && elapsed_ >= closeVisibleAt_ + settings.autoCloseSeconds;
  return step;
}

AdScreenState FullScreenAd::Screen(const StandInAdSettings& settings) const {
  // The countdown shown is the full one even when the viewer will skip at its half.
  const double until = rewarded_ ? settings.videoSeconds : settings.interstitialCloseSeconds;
  return AdScreenState{rewarded_, elapsed_, elapsed_ < until ? until - elapsed_ : 0.0, closeVisible_};
}

}  // namespace eng
