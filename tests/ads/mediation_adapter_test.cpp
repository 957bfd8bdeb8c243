// The facade over the mediation adapter and the stand-in SDK, frame by frame: a reward only
// after a video watched to its end, nothing for a video closed early, a failed show or no fill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "ads/iron_source_ad_adapter.h"

namespace {

using eng::AdFillMode;

class MediationAdapterTest : public test::AdsFixture {
 protected:
  cub::AdManager& Start(AdFillMode mode) { return StartAds(mode); }
};

struct ShowCase {
  AdFillMode mode;
  bool canShow;                 // after the first load
  std::vector<std::string> closes;  // what the close callback heard
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << eng::AdFillModeName(c.mode); }

class MediationShows : public MediationAdapterTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(MediationShows, RewardOnlyAfterAWatchedVideo) {
  auto& ads = Start(GetParam().mode);
  Seconds(2);
  ASSERT_EQ(ads.canShowRewardAd(), GetParam().canShow);
  std::vector<std::string> closes;
  if (ads.canShowRewardAd()) {
    auto listener = std::make_shared<cub::AdShowListener>();
    listener->onCloseListener = [&](const std::string& id) { closes.push_back(id); };
    ads.ShowRewardBasedVideoWithKey(listener, "LoseContinue");
    Seconds(3);
    EXPECT_TRUE(closes.empty());  // mid-countdown: nothing granted yet
    Seconds(7);
  }
  EXPECT_EQ(closes, GetParam().closes);
  EXPECT_FALSE(eng::HostSdks::Mediation().Screen());  // the ad screen is gone in every case
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MediationShows,
    testing::Values(ShowCase{AdFillMode::Fill, true, {"DefaultRewardedVideo"}},
                    ShowCase{AdFillMode::NoFill, false, {}},
                    ShowCase{AdFillMode::Fail, false, {}},
                    ShowCase{AdFillMode::Slow, false, {}},
                    ShowCase{AdFillMode::ShowFail, true, {}},
                    ShowCase{AdFillMode::EarlyClose, true, {}}),
    [](const testing::TestParamInfo<ShowCase>& info) {
      std::string n(eng::AdFillModeName(info.param.mode));
      std::erase(n, '-');
      return n;
    });

TEST_F(MediationAdapterTest, InterstitialPreloadedByTheCycleClosesWithAnEmptyCodeId) {
  auto& ads = Start(AdFillMode::Fill);
  EXPECT_FALSE(ads.canShowInterstitialAd());  // the first cycle's load takes a second
  Seconds(1.5);
  ASSERT_TRUE(ads.canShowInterstitialAd());
  std::vector<std::string> closes;
  auto listener = std::make_shared<cub::AdShowListener>();
  listener->onCloseListener = [&](const std::string& id) { closes.push_back(id); };
  ads.ShowInterstitialWithKey(listener, "GameState_WinMenu");
  EXPECT_FALSE(ads.canShowInterstitialAd());
  Seconds(3);
  EXPECT_EQ(closes, std::vector<std::string>{""});
  Seconds(5);  // the next preload cycle loads another
  EXPECT_TRUE(ads.canShowInterstitialAd());
}

TEST_F(MediationAdapterTest, ASecondShowWhileAVideoRunsIsRefused) {
  auto& ads = Start(AdFillMode::Fill);
  Seconds(2);
  std::vector<std::string> heard;
  auto first = std::make_shared<cub::AdShowListener>();
  first->onCloseListener = [&](const std::string&) { heard.push_back("first"); };
  auto second = std::make_shared<cub::AdShowListener>();
  second->onCloseListener = [&](const std::string&) { heard.push_back("second"); };
  ads.ShowRewardBasedVideoWithKey(first, "AdLife");
  ads.ShowRewardBasedVideoWithKey(second, "OpenGift");  // refused: a video is on screen
  Seconds(8);
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

}  // namespace
