// The level start path and what the flow wiring does on every shot: the moves counter and the
// ten-moves warning.
#include <gtest/gtest.h>

#include <vector>

#include "flow/event_register.h"
#include "flow/game/register_list_in_game.h"
#include "flow/game_event.h"
#include "play/kuma_ani.h"
#include "play/pao_ani.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/clip_player.h"
#include "platform/render/graphic.h"
#include "platform/render/skeleton_animation.h"
#include "platform/render/text.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

// Plays short levels in a headless scenario and checks how the game reacts to status changes and
// shots: the ready-go banner, the move counter, the warning at ten moves, and the bear and cannon
// at the launcher. Each test builds its level through PlayLevel and drives it with pointer input
// or by setting the game status directly. It then reads the results from live scene objects,
// recorded sounds and status handlers. Most tests settle the field before acting, and those that
// shoot repeatedly settle again after each shot.
const std::vector<std::string> kStones(4, "8 8 8 8 8 8 8 8 8 8 8");
const std::string kNoStars = "100000/200000/300000";

// Returns the live text object, not a copy, so a caller can take it before the first shot and read
// its colour and contents afterwards.
eng::Text& MovesText(Scenario& s) {
  auto* flow = s.world().FindObjectOfType<RegisterListInGame>();
  EXPECT_NE(flow, nullptr);
  EXPECT_TRUE(flow->moves);
  return *flow->moves;
}

TEST(LevelStart, ReadyGoBannerLeadsToTutorialAndPlay) {
  Scenario::Options o;
  o.levelNumber = 3;
  Scenario s(PlayLevel(kStones, 20, kNoStars), o);
  std::vector<GameState> entered;
  // The -1 marks a status not entered yet; if neither were reached, the difference would be 0 and
  // the timing check would fail.
  double bannerAt = -1, tutorialAt = -1;
  // The handlers go on before the first frames are run below, so the entry into the banner status
  // is recorded too. The status is captured by value because the loop variable is gone by the time
  // a handler runs.
  for (GameState g : {GameState::PrePlayBanner, GameState::Tutorial, GameState::Playing})
    EventRegister::Instance().GetState(g)->Enter.Add([&, g] {
      entered.push_back(g);
      if (g == GameState::PrePlayBanner) bannerAt = s.time();
      if (g == GameState::Tutorial) tutorialAt = s.time();
    });
  eng::Object* banner = nullptr;
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::PrePlayBanner; }, 600));
  for (auto* o : s.world().AllObjects())
    if (o->name() == "ReadyGoBanner") banner = o;
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf()) << "the ready-go banner shows";
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::Playing; }, 600));
  // The flow's Tutorial handler (attached before this test's) sets Playing inside the entry into
  // Tutorial, so Playing is seen before the rest of Tutorial's handlers run.
  EXPECT_EQ(entered, (std::vector<GameState>{GameState::PrePlayBanner, GameState::Playing, GameState::Tutorial}));
  // 0.6 s before the animation, then enter 0.3 + wait 0.5 + leave 0.2 for the background.
  EXPECT_NEAR(tutorialAt - bannerAt, 1.6, 0.05);
  EXPECT_FALSE(banner->activeSelf()) << "the banner hides itself";
  // Exactly one of each sound, so a banner sequence that ran twice would fail here.
  EXPECT_EQ(s.audio().CountOf("swish1"), 1u);
  EXPECT_EQ(s.audio().CountOf("swish2"), 1u);
}

TEST(LevelStart, WaitAfterCloseResumesPlay) {
  Scenario s(PlayLevel(kStones, 20, kNoStars));
  ASSERT_TRUE(s.Settle());
  // No frame runs between this call and the check, so the switch to Playing has to happen inside
  // the status change itself.
  GameEvent::SetGameStatus(GameState::WaitAfterClose);
  EXPECT_EQ(s.status(), GameState::Playing);
}

TEST(MovesCounter, ShowsTheMovesLeftAndCountsDown) {
  Scenario s(PlayLevel(kStones, 25, kNoStars));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(MovesText(s).text, "25");
  ASSERT_TRUE(ShootAt(s, {0, 3}));
  // Read without settling first: the count must be down by the time ShootAt returns, not once the
  // turn is over.
  EXPECT_EQ(MovesText(s).text, "24");
}

struct WarningCase {
  int moves;        // at level start
  int shots;        // shots played
  bool warned;      // the ten-moves warning has fired
};

class TenMovesWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(TenMovesWarning, FiresOnceWhenAShotLeavesExactlyTen) {
  const auto c = GetParam();
  Scenario s(PlayLevel(kStones, c.moves, kNoStars));
  eng::Text& moves = MovesText(s);
  for (int i = 0; i < c.shots; ++i) {
    ASSERT_TRUE(ShootAt(s, {0, 3}));
    ASSERT_TRUE(s.Settle());
  }
  s.Frames(2);
  // With 12 moves and 4 shots the count passes 10 on the second shot and ends at 8. The sound must
  // still have played once, while the red colour and the outline checked below must still be on.
  EXPECT_EQ(s.audio().CountOf("alert"), c.warned ? 1u : 0u);
  EXPECT_EQ(moves.color == (eng::Color{1, 0, 0, 1}), c.warned);
  auto* outline = moves.object().GetComponent<eng::Outline>();
  // The outline must exist in the unwarned cases too; the warning only switches it on.
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->enabled(), c.warned);
}

INSTANTIATE_TEST_SUITE_P(Moves, TenMovesWarning,
                         ::testing::Values(WarningCase{12, 1, false},   // 11 left
                                           WarningCase{12, 2, true},    // 10 left
                                           WarningCase{12, 4, true},    // 8 left: still only once
                                           WarningCase{10, 2, false}),  // started at 10: never exactly 10 after a shot
                         [](const auto& info) {
                           // Builds names such as 12Moves2Shots. The expected result is not part
                           // of the name, so two cases with the same moves and shots would
                           // collide.
                           return std::to_string(info.param.moves) + "Moves" + std::to_string(info.param.shots) + "Shots";
                         });

// One shot from 11 moves leaves exactly ten. The parameterized cases are registered under the
// Moves/ prefix, so this plain test can share their suite name without mixing fixtures.
TEST(TenMovesWarning, ShowsTheBannerAndPulsesTheCounter) {
  Scenario s(PlayLevel(kStones, 11, kNoStars));
  ASSERT_TRUE(ShootAt(s, {0, 3}));
  ASSERT_TRUE(s.Settle());
  auto* flow = s.world().FindObjectOfType<RegisterListInGame>();
  ASSERT_NE(flow, nullptr);
  auto* clip = flow->moves->object().GetComponent<eng::ClipPlayer>();
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->isPlaying());
  ASSERT_TRUE(flow->tenMovesBanner);
  EXPECT_TRUE(flow->tenMovesBanner->activeSelf());
  // 150 frames are 2.5 seconds at 60 frames a second.
  s.Frames(150);
  EXPECT_FALSE(flow->tenMovesBanner->activeSelf()) << "the banner hides itself when its clip ends";
}

}  // namespace
}  // namespace cub::test

namespace cub::test {
namespace {

TEST(LauncherCharacter, BearAndCannonReactToAimShotsAndStatuses) {
  Scenario s(PlayLevel(kStones, 20, kNoStars));
  ASSERT_TRUE(s.Settle());
  auto* bear = s.world().FindObjectOfType<KumaAni>();
  auto* cannon = s.world().FindObjectOfType<PaoAni>();
  ASSERT_TRUE(bear && cannon);
  ASSERT_TRUE(bear->ani);
  // An empty track gives an empty string, so a missing animation fails the comparison instead of
  // dereferencing null.
  auto playing = [&] {
    const eng::TrackEntry* e = bear->ani->GetCurrent(0);
    return e ? e->animation : std::string();
  };

  s.PressAt({2, 3});  // the finger goes down: the wind-up, then the hold pose
  EXPECT_EQ(playing(), "1");
  s.Frames(25);
  EXPECT_EQ(playing(), "2");
  // The turn is read from the cannon's parent, while the squash below is read from the cannon's
  // own scale.
  const float turned = cannon->transform().parent()->localRotation();
  EXPECT_LT(turned, -10) << "the cannon turned right, towards the pointer";

  s.ReleaseAt({2, 3});  // the shot
  EXPECT_EQ(playing(), "idle");
  s.Frames(12);  // 0.2 s into the squash
  EXPECT_NEAR(cannon->transform().localScale().x, 1.2f, 0.03f);
  EXPECT_NEAR(cannon->transform().localScale().y, 0.6f, 0.03f);
  // 52 frames after the release, about 0.87 seconds, the squash must have sprung back to normal
  // size.
  s.Frames(40);
  EXPECT_NEAR(cannon->transform().localScale().x, 1, 1e-3);

  GameEvent::SetGameStatus(GameState::WinBanner);
  EXPECT_EQ(playing(), "tiao");
  GameEvent::SetGameStatus(GameState::OutOfMoves);
  EXPECT_EQ(playing(), "idle");
  // The bear is already idle after OutOfMoves, so without another animation here the last check
  // would pass even if Playing did nothing.
  bear->Play("tiao");
  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(playing(), "idle") << "play resumes with idle unless idle was the last";
}

}  // namespace
}  // namespace cub::test
