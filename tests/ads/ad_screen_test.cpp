// The stand-in's full-screen ad in a world with widgets and input, as a player meets it: the
// game held while the ad shows, every touch caught by the screen, the close button only once
// the reward is earned (or, for an interstitial, after its delay), a reward only for a video
// watched to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_screen.h"
#include "ads/ads_fixture.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/host/host_sdks.h"
#include "platform/host/mediation_sdk.h"
#include "platform/input/input.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/ui_events.h"

namespace {

using eng::AdFillMode;

// Hears the application pause as every component of the game does.
class PauseProbe : public eng::Component {
 public:
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  std::vector<bool> heard;
};

// Hears whether the game's sound output is paused.
class PauseRecordingAudio : public eng::NullAudioBackend {
 public:
  void SetPaused(bool paused) override { heard.push_back(paused); }
  std::vector<bool> heard;
};

class AdScreenTest : public test::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    eng::Input::Reset();
    eng::Screen::SetResolution(540, 960);
    eng::RenderSystem::Install(*world_, std::make_shared<eng::RecordingRenderBackend>());
    world_->SetService(std::make_shared<eng::PictureLibrary>());
    world_->AddHook(eng::Phase::Input, [](float) { eng::Input::BeginFrame(); }, 0);
    eng::UiEventSystem::Install(*world_);
    probe_ = &world_->CreateObject("Probe").AddComponent<PauseProbe>();
    audio_ = std::make_shared<PauseRecordingAudio>();
    eng::AudioSystem::Install(*world_, audio_);
  }
  void TearDown() override {
    AdsFixture::TearDown();
    eng::Input::Reset();
    eng::Screen::Reset();
  }

  // The facade over the mediation stand-in, loaded; a player closes ads by hand.
  cub::AdManager& Start(AdFillMode mode) {
    cub::AdScreen::Instance();
    auto& ads = StartAds(mode, false);
    Seconds(2);
    return ads;
  }
  // A press and a release where a phone ad has its close cross (the screen's top right).
  void TapClose() {
    const eng::Vec2 at{480, 900};
    eng::Input::PushPointerDown(at);
    Frames(1);
    eng::Input::PushPointerUp(at);
    Frames(1);
  }
  eng::Object* CloseButton() const { return world_->Find(std::string(cub::AdScreen::kCloseName)); }

  PauseProbe* probe_ = nullptr;
  std::shared_ptr<PauseRecordingAudio> audio_;
};

TEST_F(AdScreenTest, AWatchedVideoHoldsTheGameUntilThePlayerClosesIt) {
  auto& ads = Start(AdFillMode::Fill);
  ASSERT_TRUE(ads.canShowRewardAd());
  ads.ShowRewardBasedVideoWithKey(Recording(), "LoseContinue");
  Seconds(3);
  const double heldAt = world_->time().time;
  EXPECT_TRUE(cub::AdScreen::Instance()->holding());
  EXPECT_EQ(world_->time().timeScale, 0.f);
  EXPECT_EQ(probe_->heard, std::vector<bool>{true});
  EXPECT_EQ(audio_->heard, std::vector<bool>{true});  // the game's sound is paused under the ad
  // Mid-countdown: no close button, and a touch anywhere lands on the ad, not the game.
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_TRUE(eng::Input::IsPointerOverUi());
  TapClose();
  EXPECT_TRUE(closes.empty());
  Seconds(4);  // past the 6 s countdown: rewarded, the close button is there
  EXPECT_EQ(closes, std::vector<std::string>{"DefaultRewardedVideo"});
  ASSERT_NE(CloseButton(), nullptr);
  Seconds(5);  // a player's ad does not close by itself
  EXPECT_TRUE(eng::HostSdks::Mediation().Screen());
  EXPECT_EQ(world_->time().time, heldAt);  // game time stood still throughout
  TapClose();
  Frames(1);
  EXPECT_FALSE(eng::HostSdks::Mediation().Screen());
  EXPECT_FALSE(cub::AdScreen::Instance()->holding());
  EXPECT_EQ(world_->time().timeScale, 1.f);
  EXPECT_EQ(probe_->heard, (std::vector<bool>{true, false}));
  EXPECT_EQ(audio_->heard, (std::vector<bool>{true, false}));
  EXPECT_GT(world_->time().time, heldAt);
  EXPECT_EQ(closes.size(), 1u);  // closing grants nothing more
}

TEST_F(AdScreenTest, AVideoClosedBeforeItsEndGrantsNothing) {
  auto& ads = Start(AdFillMode::EarlyClose);
  ads.ShowRewardBasedVideoWithKey(Recording(), "OpenGift");
  Seconds(3.2);  // the viewer's skip button shows at half the countdown
  ASSERT_NE(CloseButton(), nullptr);
  TapClose();
  Seconds(8);
  EXPECT_TRUE(closes.empty());
  EXPECT_FALSE(cub::AdScreen::Instance()->holding());
  EXPECT_EQ(probe_->heard, (std::vector<bool>{true, false}));
}

TEST_F(AdScreenTest, AnInterstitialCanBeClosedAfterItsDelay) {
  auto& ads = Start(AdFillMode::Fill);
  ads.preloadInterstitialAd();
  Seconds(2);
  ASSERT_TRUE(ads.canShowInterstitialAd());
  ads.ShowInterstitialWithKey(Recording(), "GameState_WinMenu");
  Seconds(1);
  EXPECT_EQ(CloseButton(), nullptr);
  EXPECT_TRUE(cub::AdScreen::Instance()->holding());
  Seconds(1.5);
  ASSERT_NE(CloseButton(), nullptr);
  TapClose();
  Frames(1);
  EXPECT_EQ(closes, std::vector<std::string>{""});
  EXPECT_FALSE(cub::AdScreen::Instance()->holding());
}

TEST_F(AdScreenTest, AFailedShowNeverHoldsTheGame) {
  auto& ads = Start(AdFillMode::ShowFail);
  ads.ShowRewardBasedVideoWithKey(Recording(), "LoseContinue");
  Seconds(8);
  EXPECT_TRUE(closes.empty());
  EXPECT_FALSE(cub::AdScreen::Instance()->holding());
  EXPECT_TRUE(probe_->heard.empty());
  EXPECT_EQ(world_->time().timeScale, 1.f);
}

}  // namespace
