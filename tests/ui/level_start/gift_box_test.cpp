// The level start panel's gift box over the stand-in ads: with videos that fill, two quick taps
// ask for one video and give one reward (the second tap is ignored, no refusal shows), the
// opened box stays opened in the save file, and the next opening of the panel shows no box; a
// video closed early gives nothing and the box takes the next tap.
#include <gtest/gtest.h>

#include <string>

#include "economy/init_script.h"
#include "economy/level_extra_data.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "ui/level_start/ui_menu_play.h"
#include "ui/notice/panel_fixture.h"
#include "ui/ui_tag.h"

namespace cub::test {
namespace {

constexpr int kLoadFrames = 90;        // the stand-in loads its first video in 1 s
constexpr int kVideoFrames = 60 * 12;  // a video plays 6 s and closes itself

class GiftBoxByVideo : public MapPanels {
 protected:
  explicit GiftBoxByVideo(const char* adsMode = "fill") {
    StartStandInAds(adsMode);
    sink_ = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) {
      if (line.find("RewardVideo_ReqeustShow") != std::string_view::npos) ++videosAsked;
      if (line.find("Gift box of level") != std::string_view::npos) ++giftsOpened;
    });
  }
  ~GiftBoxByVideo() override { eng::Log::RemoveSink(sink_); }
  // Opens level 1's start panel as a tap on its marker does, and waits for it to pop open.
  UiMenuPlay* OpenStartPanel() {
    keys::OpenLevel.Set(1);
    GameEvent::SetGameStatus(GameState::PlayMenu);
    eng::Object* panel = Showing(UiTag::PlayMenu);
    UiMenuPlay* menu = panel ? panel->GetComponent<UiMenuPlay>() : nullptr;
    if (menu) RunUntil([menu] { return !menu->opening(); }, 60);
    return menu;
  }
  int Goods() const {
    return InitScript::Gems + InitScript::AimBoost + InitScript::ColorBallBoost + InitScript::ExtraSwitchBallsBoost;
  }
  int videosAsked = 0;
  int giftsOpened = 0;

 private:
  int sink_ = 0;
};

TEST_F(GiftBoxByVideo, TwoQuickTapsShowOneVideoAndTheOpenedBoxStaysOpened) {
  Frames(kLoadFrames);
  UiMenuPlay* menu = OpenStartPanel();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->gift.get()->activeSelf());
  const int goods = Goods();

  Press(Showing(UiTag::PlayMenu), "gift");
  Press(Showing(UiTag::PlayMenu), "gift");
  Frames(1);
  EXPECT_EQ(Showing(UiTag::NoticeLittle), nullptr) << "the second tap is ignored, not refused";
  ASSERT_TRUE(RunUntil([this] { return Showing(UiTag::Notice) != nullptr; }, kVideoFrames));
  Frames(60);
  EXPECT_EQ(videosAsked, 1);
  EXPECT_EQ(giftsOpened, 1);
  EXPECT_GT(Goods(), goods) << "the reward was granted";
  EXPECT_FALSE(menu->gift.get()->activeSelf());
  EXPECT_FALSE(LevelExtraData::Instance(world()).GetData(1).gift) << "kept in the save file";

  // Closed and opened again: no box to open.
  Press(Showing(UiTag::Notice), "OK");
  menu->UiClose();
  Frames(30);
  menu = OpenStartPanel();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->gift.get()->activeSelf());
}

class GiftBoxVideoClosedEarly : public GiftBoxByVideo {
 protected:
  GiftBoxVideoClosedEarly() : GiftBoxByVideo("early-close") {}
};

TEST_F(GiftBoxVideoClosedEarly, GivesNothingAndTheBoxTakesTheNextTap) {
  Frames(kLoadFrames);
  UiMenuPlay* menu = OpenStartPanel();
  ASSERT_NE(menu, nullptr);
  const int goods = Goods();

  Press(Showing(UiTag::PlayMenu), "gift");
  ASSERT_TRUE(RunUntil([this] { return videosAsked == 1; }, kVideoFrames));
  // The video is closed before its reward; the box waits for the ad to be gone, then is free.
  ASSERT_TRUE(RunUntil([menu] { return !menu->_inOpen; }, kVideoFrames)) << "the box stayed locked";
  EXPECT_EQ(giftsOpened, 0);
  EXPECT_EQ(Goods(), goods);
  EXPECT_TRUE(menu->gift.get()->activeSelf());
  EXPECT_TRUE(LevelExtraData::Instance(world()).GetData(1).gift);

  Frames(kLoadFrames);  // the next video loads
  Press(Showing(UiTag::PlayMenu), "gift");
  EXPECT_TRUE(RunUntil([this] { return videosAsked == 2; }, kVideoFrames)) << "a second try asks again";
}

}  // namespace
}  // namespace cub::test
