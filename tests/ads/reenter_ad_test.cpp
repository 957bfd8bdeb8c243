// The comeback interstitial: a return to the foreground asks for one only once the game
// configuration made the re-enter ad (or the quit ad is placed), never over an ad on screen, and
// the game's own pause for an ad is not a return.
#include <gtest/gtest.h>

#include "ads/ad_screen.h"
#include "ads/ads_fixture.h"
#include "ads/reenter_ad.h"
#include "ads/stand_in_ads.h"
#include "config/ad_config_sink.h"
#include "platform/device/device.h"
#include "platform/host/host_application.h"

namespace {

class ReenterAdTest : public test::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    cub::AdManager::RegisterAsAdConfigSink();
    cub::PlaceAdComponents();
  }
  // The player leaves the app and comes back, as the window's minimise and restore do.
  void LeaveAndComeBack() {
    eng::Device::SetPaused(true);
    world_->SendApplicationPause(true);
    Seconds(1);
    eng::Device::SetPaused(false);
    world_->SendApplicationPause(false);
    eng::HostSdks::HostThread().Drain();  // the host calls back on its own thread
    Frames(3);
  }
  int Comebacks() const { return Logged("\"position\": \"Comeback\""); }
};

TEST_F(ReenterAdTest, AReturnShowsTheComebackInterstitialOnlyWhenEnabled) {
  auto& ads = StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  ads.preloadInterstitialAd();
  Seconds(2);
  ASSERT_TRUE(ads.canShowInterstitialAd());
  LeaveAndComeBack();  // the configuration did not enable it: nothing
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(eng::HostApplication::ListenerCount(), 0u);

  cub::AdConfigSinks::Get()->StartReenterAd();  // the configuration's enableReenterAd
  LeaveAndComeBack();
  EXPECT_TRUE(AdOnScreen());
  EXPECT_EQ(Comebacks(), 1);
  Seconds(4);  // it closes; the game's own pause for it was no return to the foreground
  EXPECT_FALSE(AdOnScreen());
  Seconds(3);
  EXPECT_EQ(Comebacks(), 1);
}

TEST_F(ReenterAdTest, BothListenersAskButOnlyOneInterstitialShows) {
  auto& ads = StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  world_->CreateObject("QuitAd").AddComponent<cub::QuitAd>();
  cub::AdConfigSinks::Get()->StartReenterAd();
  EXPECT_EQ(eng::HostApplication::ListenerCount(), 2u);
  ads.preloadInterstitialAd();
  Seconds(2);
  LeaveAndComeBack();
  EXPECT_TRUE(AdOnScreen());
  EXPECT_EQ(Comebacks(), 1);
  EXPECT_EQ(Logged("InterstitialAdShowFailedEvent"), 0);  // the second found none ready
}

TEST_F(ReenterAdTest, NoInterstitialOverAVideoTheGameCameBackTo) {
  auto& ads = StartAds(eng::AdFillMode::Fill);
  Seconds(2);
  cub::AdConfigSinks::Get()->StartReenterAd();
  ads.preloadInterstitialAd();
  Seconds(2);
  ASSERT_TRUE(ads.canShowInterstitialAd());
  ads.ShowRewardBasedVideoWithKey(Recording(), "AdLife");
  Seconds(1);
  LeaveAndComeBack();
  Seconds(8);
  EXPECT_EQ(closes, std::vector<std::string>{"DefaultRewardedVideo"});
  EXPECT_EQ(Logged("InterstitialAdOpenedEvent"), 0);
  EXPECT_EQ(Logged("InterstitialAdShowFailedEvent"), 0);
}

TEST_F(ReenterAdTest, AReturnBeforeTheConfigurationLoadedTracksNothing) {
  cub::AdConfigSinks::Get()->StartReenterAd();
  LeaveAndComeBack();
  EXPECT_FALSE(AdOnScreen());
  EXPECT_EQ(Logged("CanShowInterstitial"), 0);
}

}  // namespace
