// The own ad service: network records from the back-end's ad list, the nested chain over the
// networks' stand-ins, step loading placement by placement, and shows in the list's order.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/ads_fixture.h"
#include "ads/network_ad_adapter.h"
#include "ads/zendra_ad_adapter.h"
#include "backend/zendra_ad_config.h"
#include "backend/zendra_config.h"
#include "platform/host/network_ad_sdk.h"
#include "platform/net/fake_http_backend.h"

namespace {

using cub::AdConfig;
using cub::PlacementConfig;
using cub::ZendraAdAdapter;
using cub::ZendraAdConfig;

ZendraAdConfig List(std::vector<PlacementConfig> data) {
  ZendraAdConfig c;
  c.data = std::move(data);
  return c;
}

struct RecordCase {
  std::string name;
  std::vector<PlacementConfig> data;
  std::set<int> validSources;
  // adID: rewardID / interstitialID, in order of first appearance
  std::vector<std::string> records;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

std::string Describe(const AdConfig& r) {
  return r.adID.value_or("?") + ":" + (r.enableReward ? r.rewardID : "-") + "/" +
         (r.enableInterstitial ? r.interstitialID : "-");
}

class ZendraRecords : public testing::TestWithParam<RecordCase> {};

TEST_P(ZendraRecords, OneRecordPerNetworkInOrderOfFirstAppearance) {
  AdConfig base;
  base.testDevices = "dev1";
  base.debug = true;
  const auto records = ZendraAdAdapter::BuildRecords(List(GetParam().data), base, GetParam().validSources);
  std::vector<std::string> got;
  for (const auto& r : records) {
    got.push_back(Describe(r));
    EXPECT_EQ(r.testDevices, "dev1");
    EXPECT_TRUE(r.debug);
  }
  EXPECT_EQ(got, GetParam().records);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ZendraRecords,
    testing::Values(
        RecordCase{"TwoRewardPlacementsOfOneNetwork", {{"p1", 3, 1}, {"p2", 3, 1}}, {}, {"admob:p1,p2/-"}},
        RecordCase{"BothKinds", {{"i1", 2, 2}, {"r1", 3, 3}, {"i2", 2, 3}}, {}, {"facebook:-/i1", "unity:r1/i2"}},
        RecordCase{"OnlyValidSources", {{"a", 3, 1}, {"u", 3, 3}, {"f", 2, 2}}, {3}, {"unity:u/-"}},
        RecordCase{"UnknownSourceAndTypeAddNothing", {{"x", 3, 4}, {"y", 5, 1}, {"z", 2, 1}}, {}, {"admob:-/z"}},
        RecordCase{"EmptyList", {}, {}, {}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

TEST(ZendraRecords, TheUnityRecordTakesTheBackEndsUnityGameId) {
  const auto records = ZendraAdAdapter::BuildRecords(List({{"u", 3, 3}}), AdConfig{}, {});
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].appID, cub::ZendraConfig::Instance().unityGameID);
  EXPECT_FALSE(records[0].appID.empty());
}

// The devserver's list: admob and unity videos, admob and facebook interstitials.
constexpr const char* kAdList = R"({"typeConfig":[],"msg":"","status":"ok","data":[
  {"ad":"admob-r1","type":3,"source":1},{"ad":"unity-r1","type":3,"source":3},
  {"ad":"admob-i1","type":2,"source":1},{"ad":"facebook-i1","type":2,"source":2}]})";

class ZendraAdapterTest : public test::AdsFixture {
 protected:
  // The answer the back-end gives to the ad list request; nullopt holds it back.
  std::optional<std::string> answer = kAdList;

  void SetUp() override {
    AdsFixture::SetUp();
    UseFakeHttp([this](const std::string& url) -> std::optional<eng::HttpResult> {
      if (url.find("local.adlist.php") == std::string::npos) return test::FakeHttpBackend::Ok("ok");
      if (!answer) return std::nullopt;
      return test::FakeHttpBackend::Ok(*answer);
    });
  }
  // The network stand-ins in a mode; loads take a second.
  void Networks(eng::AdFillMode mode) {
    eng::StandInAdSettings s;
    s.mode = mode;
    for (const char* n : {"admob", "facebook", "unity"}) eng::HostSdks::SetNetworkAdSettings(n, s);
  }
  cub::AdManager& StartZendra(const std::string& extraInfo) {
    AdConfig c;
    c.adID = "zendra";
    c.appID = "2001";
    c.appKey = "app-key";
    c.enableReward = c.enableInterstitial = true;
    c.extraInfo = extraInfo;
    auto config = std::make_shared<cub::GameConfig>();
    config->adLoadInterval = 0;  // one preload at start, no cycle: the tests preload themselves
    auto* ads = cub::AdManager::Instance();
    ads->InitAd({c}, config);
    return *ads;
  }
  static ZendraAdAdapter& Zendra(cub::AdManager& ads) {
    return *dynamic_cast<ZendraAdAdapter*>(ads.adapter()->GetAdAdapter("zendra"));
  }
  static std::vector<std::string> Loads(const char* network) {
    std::vector<std::string> out;
    for (const auto& [at, placement] : eng::HostSdks::Network(network).loadsStarted())
      out.push_back(placement + "@" + std::to_string(static_cast<int>(at + 0.5)));
    return out;
  }
};

TEST_F(ZendraAdapterTest, TheChainComesFromTheAdListAndServesVideosInTheListsOrder) {
  Networks(eng::AdFillMode::Fill);
  auto& ads = StartZendra(R"({"validSources":[1,3],"stepLoadInterval":2})");
  Frames(3);  // the ad list arrives
  auto& zendra = Zendra(ads);
  ASSERT_NE(zendra.nestedChain(), nullptr);
  std::vector<std::string> networks;
  for (const auto& a : zendra.nestedChain()->adapters()) networks.push_back(a->getConfig()->adID.value_or(""));
  EXPECT_EQ(networks, (std::vector<std::string>{"admob", "unity"}));  // facebook is not a valid source
  EXPECT_EQ(zendra.StepLoadInterval(), 2);
  Seconds(2);
  ASSERT_TRUE(ads.canShowRewardAd());
  ASSERT_TRUE(ads.canShowInterstitialAd());
  ads.ShowRewardBasedVideoWithKey(Recording(), "LoseContinue");
  Seconds(8);
  EXPECT_EQ(closes, std::vector<std::string>{"admob-r1"});
  EXPECT_EQ(Logged("Before Show Video adID=admob, placementID=admob-r1"), 1);
  // The used admob video is gone; the unity one still serves.
  ads.ShowRewardBasedVideoWithKey(Recording(), "OpenGift");
  Seconds(8);
  EXPECT_EQ(closes, (std::vector<std::string>{"admob-r1", "unity-r1"}));
  ads.ShowInterstitialWithKey(Recording(), "GameState_WinMenu");
  Seconds(4);
  EXPECT_EQ(closes, (std::vector<std::string>{"admob-r1", "unity-r1", ""}));
}

TEST_F(ZendraAdapterTest, AfterTheFirstLoadPlacementsLoadOneByOneAtTheInterval) {
  Networks(eng::AdFillMode::NoFill);  // nothing fills, so every later preload loads again
  auto& ads = StartZendra(R"({"stepLoadInterval":3})");
  Frames(3);
  auto& zendra = Zendra(ads);
  // The facade's preload at start came before the list: the list's own preload is a step load.
  EXPECT_TRUE(zendra.stepLoading(true));
  Seconds(10);
  EXPECT_FALSE(zendra.stepLoading(true));
  EXPECT_EQ(Loads("admob"), (std::vector<std::string>{"admob-r1@0", "admob-i1@0"}));
  EXPECT_EQ(Loads("unity"), std::vector<std::string>{"unity-r1@3"});
  EXPECT_EQ(Loads("facebook"), std::vector<std::string>{"facebook-i1@3"});
  zendra.preloadRewardVideoAd(true, nullptr);
  zendra.preloadRewardVideoAd(true, nullptr);  // one sequence at a time
  Seconds(5);
  EXPECT_EQ(Loads("admob"), (std::vector<std::string>{"admob-r1@0", "admob-i1@0", "admob-r1@10"}));
  EXPECT_EQ(Loads("unity"), (std::vector<std::string>{"unity-r1@3", "unity-r1@13"}));
  EXPECT_FALSE(ads.canShowRewardAd());
}

TEST_F(ZendraAdapterTest, WithoutAnIntervalEveryPreloadGoesStraightToTheNetworks) {
  Networks(eng::AdFillMode::NoFill);
  answer.reset();  // the list is held back at first
  auto& ads = StartZendra(R"({"validSources":[1]})");
  Frames(3);
  auto& zendra = Zendra(ads);
  zendra.preloadRewardVideoAd(true, nullptr);  // before the list: nothing, no sequence
  EXPECT_FALSE(zendra.stepLoading(true));
  answer = kAdList;
  Frames(3);
  EXPECT_EQ(zendra.StepLoadInterval(), 0);  // the key is missing
  Seconds(2);
  zendra.preloadRewardVideoAd(true, nullptr);
  EXPECT_FALSE(zendra.stepLoading(true));
  EXPECT_EQ(Loads("admob"), (std::vector<std::string>{"admob-r1@0", "admob-i1@0", "admob-r1@2"}));
}

TEST_F(ZendraAdapterTest, AnAnswerThatIsNoListGivesAnEmptyChain) {
  Networks(eng::AdFillMode::Fill);
  answer = "<html>502 Bad Gateway</html>";
  auto& ads = StartZendra("");
  Frames(3);
  auto& zendra = Zendra(ads);
  ASSERT_NE(zendra.nestedChain(), nullptr);
  EXPECT_TRUE(zendra.nestedChain()->adapters().empty());
  Seconds(3);
  EXPECT_FALSE(ads.canShowRewardAd());
  EXPECT_FALSE(ads.canShowInterstitialAd());
  ads.ShowRewardBasedVideoWithKey(Recording(), "LoseContinue");
  Seconds(8);
  EXPECT_TRUE(closes.empty());
}

}  // namespace
