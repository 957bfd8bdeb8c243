// The facade and the waterfall over scripted adapters: priority order, fall-through on no fill,
// the preload cycle and the configured extra preloads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_adapter_registry.h"
#include "ads/ad_manager.h"
#include "ads/composite_ad_adapter.h"
#include "config/game_config.h"
#include "config/services_fixture.h"

namespace {

using cub::AdConfig;

// What the scripted adapters did, in order ("<adID>:<call>").
std::vector<std::string>& Calls() {
  // One list shared by the adapters, so the order of calls across them can be checked. It outlives
  // a test, which is why SetUp clears it.
  static std::vector<std::string> calls;
  return calls;
}
// Whether each adID has an ad ready.
std::map<std::string, bool>& Fills() {
  static std::map<std::string, bool> fills;
  return fills;
}

// Records calls instead of loading ads, and closes a shown ad inside the show call itself, so a
// test sees the outcome without running frames. A video closes with "video-" and its adID, an
// interstitial with an empty string.
class ScriptedAdapter : public cub::IAdAdapter {
 public:
  // The config is stored before logging because Log reads adID from it; for the same reason init
  // has to come before the other logged calls.
  void init(const std::string&, const std::string&, const AdConfig& c) override { config_ = c; Log("init"); }
  void preloadRewardVideoAd(bool, std::shared_ptr<cub::AdLoadListener>) override { Log("preloadReward"); }
  void preloadInterstitialAd(int, int, bool, std::shared_ptr<cub::AdLoadListener>) override { Log("preloadInterstitial"); }
  void hideBanner() override { Log("hideBanner"); }
  void showBannerAd(int, int, bool, std::shared_ptr<cub::AdShowListener>) override { Log("showBanner"); }
  void showInterstitialAd(std::shared_ptr<cub::AdShowListener> l, const std::string& pos) override {
    Log("showInterstitial " + pos);
    l->onClose("");
  }
  void showRewardVideo(std::shared_ptr<cub::AdShowListener> l, const std::string& pos) override {
    Log("showReward " + pos);
    l->onClose("video-" + *config_.adID);
  }
  // Indexing the map adds false for an unknown adID, so an adapter has no fill until a test grants
  // it one.
  bool canShowRewardAd() override { return Fills()[*config_.adID]; }
  bool canShowInterstitialAd() override { return Fills()[*config_.adID]; }
  std::optional<AdConfig> getConfig() const override { return config_; }

 private:
  void Log(const std::string& what) { Calls().push_back(*config_.adID + ":" + what); }
  AdConfig config_;
};

// Sets only what these tests vary; the other fields keep AdConfig's defaults.
AdConfig Net(const std::string& id, bool reward = true, bool interstitial = true) {
  AdConfig c;
  c.adID = id;
  c.enableReward = reward;
  c.enableInterstitial = interstitial;
  return c;
}

class AdChainTest : public test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    Calls().clear();
    Fills().clear();
    // Both names build the same class, so two adapters in one chain differ only by their config.
    // The id "other" leads to "OtherAdAdapter".
    cub::AdAdapterRegistry::Register("ScriptedAdAdapter", [] { return std::make_unique<ScriptedAdapter>(); });
    cub::AdAdapterRegistry::Register("OtherAdAdapter", [] { return std::make_unique<ScriptedAdapter>(); });
  }
  // Matches anywhere in the entry, since entries begin with the adID: "show" finds both
  // "other:showReward AdLife" and "scripted:showInterstitial GameState_WinMenu".
  std::vector<std::string> CallsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : Calls())
      if (c.find(prefix) != std::string::npos) out.push_back(c);
    return out;
  }
};

TEST_F(AdChainTest, ShowsFromTheFirstAdapterThatCanAndFallsThroughOnNoFill) {
  cub::CompositeAdAdapter chain;
  // "scripted" capitalises to the registered class; "missing" has no class and is skipped.
  chain.init({Net("scripted"), Net("missing"), Net("other")});
  // Three networks went in and one was skipped, which leaves two.
  ASSERT_EQ(chain.adapters().size(), 2u);
  EXPECT_NE(chain.GetAdAdapter("other"), nullptr);
  EXPECT_EQ(chain.GetAdAdapter("Other"), nullptr);  // exact, case-sensitive

  std::vector<std::string> closed;
  auto listener = std::make_shared<cub::AdShowListener>();
  // Both adapters get this same listener, so `closed` gathers their ids in the order they served.
  listener->onCloseListener = [&](const std::string& id) { closed.push_back(id); };

  EXPECT_FALSE(chain.canShowRewardAd());
  chain.showRewardVideo(listener, "LoseContinue");  // nobody can: nothing shown, nothing called back
  EXPECT_TRUE(closed.empty());

  Fills()["other"] = true;  // the first has no fill: the second serves
  EXPECT_TRUE(chain.canShowRewardAd());
  chain.showRewardVideo(listener, "LoseContinue");
  Fills()["scripted"] = true;  // now the first in priority order serves
  chain.showRewardVideo(listener, "AdLife");
  // The second adapter serves first and the first one second: the choice is made anew at each
  // show, from the fills at that moment.
  EXPECT_EQ(CallsOf("show"), (std::vector<std::string>{"other:showReward LoseContinue", "scripted:showReward AdLife"}));
  EXPECT_EQ(closed, (std::vector<std::string>{"video-other", "video-scripted"}));
}

TEST_F(AdChainTest, OnlyEnabledAdaptersPreloadAndServe) {
  cub::CompositeAdAdapter chain;
  chain.init({Net("scripted", /*reward=*/false, /*interstitial=*/true), Net("other", true, false)});
  // Both have fill, so the enable flags alone decide. "scripted" comes first in the list, yet the
  // video has to come from "other".
  Fills()["scripted"] = Fills()["other"] = true;
  chain.preloadRewardVideoAd(true, nullptr);
  chain.preloadInterstitialAd(1080, 1920, true, nullptr);
  EXPECT_EQ(CallsOf("preload"), (std::vector<std::string>{"other:preloadReward", "scripted:preloadInterstitial"}));
  chain.showRewardVideo(std::make_shared<cub::AdShowListener>(), "AdLife");
  chain.showInterstitialAd(std::make_shared<cub::AdShowListener>(), "GameState_WinMenu");
  EXPECT_EQ(CallsOf("show"),
            (std::vector<std::string>{"other:showReward AdLife", "scripted:showInterstitial GameState_WinMenu"}));
}

TEST_F(AdChainTest, FacadeAnswersFalseBeforeItsChainExists) {
  auto* ads = cub::AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_FALSE(ads->canShowRewardAd());
  EXPECT_FALSE(ads->canShowInterstitialAd());
  ads->showBannerAd();  // remembered, shown once the chain exists
  AdConfig banner = Net("scripted");
  banner.enableBanner = true;
  ads->InitAd({banner}, std::make_shared<cub::GameConfig>());
  // The request made before InitAd reaches the adapter exactly once.
  EXPECT_EQ(CallsOf("showBanner").size(), 1u);
}

TEST_F(AdChainTest, PreloadCycleRunsAtTheConfiguredIntervalAndStopsAtZero) {
  // The test keeps its own pointer to the config, so the change of interval further down reaches
  // the running cycle.
  auto config = std::make_shared<cub::GameConfig>();
  config->adLoadInterval = 2;
  cub::AdManager::Instance()->InitAd({Net("scripted")}, config);
  EXPECT_EQ(CallsOf("preloadReward").size(), 1u);  // the first cycle runs at once
  // At 60 frames a second this is 302 frames; the two spare ones keep the count off the exact
  // boundary.
  Frames(60 * 5 + 2);                               // 5 s: cycles at 2 s and 4 s
  // One cycle at once plus those at 2 s and 4 s makes three, and each preloads both kinds.
  EXPECT_EQ(CallsOf("preloadReward").size(), 3u);
  EXPECT_EQ(CallsOf("preloadInterstitial").size(), 3u);
  config->adLoadInterval = 0;  // read again every cycle: the next cycle is the last
  Frames(60 * 6);
  // The cycle already due at 6 s still runs and makes the fourth. It reads 0 and plans no other;
  // at the old interval, cycles at 8 s and 10 s would have raised the count to six.
  EXPECT_EQ(CallsOf("preloadReward").size(), 4u);
}

TEST_F(AdChainTest, PreloadsBeforeShowAndAfterCloseWhenConfigured) {
  // `preloads` lists what is expected from the check and the show together. Preloading before the
  // show or the check asks for both kinds, though only a video is shown; after the close it asks
  // for the video alone.
  struct Case { bool beforeShow, afterClose, beforeCheck; std::vector<std::string> preloads; };
  const std::vector<Case> cases{
      {false, false, false, {}},
      {true, false, false, {"scripted:preloadInterstitial", "scripted:preloadReward"}},
      {false, true, false, {"scripted:preloadReward"}},  // after the close, for the kind shown
      {false, false, true, {"scripted:preloadInterstitial", "scripted:preloadReward"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "beforeShow " << c.beforeShow << " afterClose " << c.afterClose
                                    << " beforeCheck " << c.beforeCheck);
    auto config = std::make_shared<cub::GameConfig>();
    // Turns the periodic cycle off, so that the preloads counted below come from the three flags.
    config->adLoadInterval = 0;
    config->preloadAdBeforeShow = c.beforeShow;
    config->preloadAdAfterClose = c.afterClose;
    config->preloadAdBeforeCheck = c.beforeCheck;
    auto* ads = cub::AdManager::Instance();
    ads->InitAd({Net("scripted")}, config);
    Fills()["scripted"] = true;
    // Drops what InitAd itself logged, such as the adapter's init. The check and the show both
    // come after this line, so preloads from either are counted.
    Calls().clear();
    bool rewarded = false;
    auto listener = std::make_shared<cub::AdShowListener>();
    listener->onCloseListener = [&](const std::string&) { rewarded = true; };
    ASSERT_TRUE(ads->canShowRewardAd());
    ads->ShowRewardBasedVideoWithKey(listener, "OpenGift");
    EXPECT_TRUE(rewarded);  // the game's callback still runs first when wrapped
    EXPECT_EQ(CallsOf("preload"), c.preloads);
  }
}

}  // namespace
