// Special bubbles met by a shot: shells open, cubs fly to the target counter, the rainbow bubble
// needs one partner, a bubble left over after a win is pushed off for 500.
#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/item_kind.h"
#include "field/kinds_table.h"
#include "field/level_data.h"
#include "field/colors_dict.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

TEST(ShotSpecial, AShellBesideThePlacedBubbleOpensIntoItsBubble) {
  // (0, 5) is a shell over blue (code 19), (0, 6) a shell over a random colour (code 25).
  Scenario s(ShotLevel({"9 0 0 0 2 19 25 0 0 0 2"}));
  ReadyBall(s);
  eng::Ref<Ball> shell = s.BallAt(0, 5)->ref<Ball>();
  eng::Ref<Ball> randomShell = s.BallAt(0, 6)->ref<Ball>();
  ASSERT_EQ(shell->itemKind()->itemType, ItemTypes::Breakable);
  BurstLog bursts(s);
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 5)), nullptr);
  ASSERT_TRUE(Resolve(s));
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->itemKind(), LevelEditorBase::At(1));
  EXPECT_FALSE(shell->Destroyed());
  EXPECT_EQ(s.BallAt(0, 5), shell.get());
  ASSERT_TRUE(randomShell);
  EXPECT_EQ(randomShell->itemKind()->itemType, ItemTypes::Simple);
  EXPECT_TRUE(ContainsColor(LevelData::colorsDict, randomShell->itemKind()->color));
  EXPECT_EQ(bursts.size(), 0u);
}

TEST(ShotSpecial, AShellOpenedByABlastDoesNotHoldThePlayBlocked) {
  // A FIRE bubble (code 15) beside a shell over blue (code 19); the last move sets the FIRE off.
  // The shell opens and stays: the level must still come to rest and run out of moves.
  Scenario s(ShotLevel({"9 0 0 15 19 0 0 0 0 0 2"}, 1));
  ReadyBall(s);
  eng::Ref<Ball> shell = s.BallAt(0, 4)->ref<Ball>();
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 2)), nullptr);  // touches the FIRE, not the shell
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::OutOfMoves; }, 60 * 20));
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->itemKind(), LevelEditorBase::At(1));  // opened into plain blue
  EXPECT_FALSE(s.level().block);
}

TEST(ShotSpecial, AnUnbreakableBubbleSurvivesItsGroupsRun) {
  // A stone's own destruction: kept in place, visible, with its callback run.
  Scenario s(ShotLevel({"9 0 0 0 8 2 0 0 0 0 2"}));
  ReadyBall(s);
  Ball* stone = s.BallAt(0, 4);
  int called = 0;
  stone->Destroy(false, {}, [&] { ++called; }, false);
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(stone->Destroyed());
  s.Frames(2);
  EXPECT_EQ(s.BallAt(0, 4), stone);
  // Destruction that insists removes it.
  BurstLog bursts(s);
  stone->Destroy(true, {}, {}, false);
  EXPECT_EQ(bursts.size(), 1u);
  EXPECT_EQ(s.score(), 20);
}

TEST(ShotSpecial, APoppedCubFliesToTheTargetIconAndCounts) {
  Scenario s(ShotLevel({"9 0 0 0 9 1 0 0 0 0 2"}));
  ReadyBall(s);
  ASSERT_EQ(LevelData::GetTotalTargetCount(), 2);
  eng::Ref<Ball> cubBall = s.BallAt(0, 4)->ref<Ball>();
  eng::Object* icon = s.world().Find("Target_Icon");
  ASSERT_NE(icon, nullptr);
  eng::Vec2 iconAt = icon->transform().position();
  ASSERT_NE(Shoot(s, ItemColor::BLUE, CellPos(s, 1, 4)), nullptr);
  float nearest = 1e9f;
  ASSERT_TRUE(s.RunUntil([&] {
    if (cubBall) nearest = std::min(nearest, eng::Vec2::Distance(cubBall->position(), iconAt));
    return !cubBall;
  }, 600));
  EXPECT_EQ(LevelData::GetTargetCount(), 1);
  EXPECT_LT(nearest, 0.3f);
  ASSERT_TRUE(Resolve(s));
  // The cub leaves by flying, without a score of its own: the run's other two score.
  EXPECT_EQ(s.status(), GameState::Playing);
  EXPECT_EQ(s.score() % 5, 0);
  EXPECT_LT(s.score(), 45);
}

TEST(ShotSpecial, ARainbowBubbleWithOnePartnerPopsBoth) {
  Scenario s(ShotLevel({"9 0 0 0 3 0 0 0 0 0 2"}));
  Ball* ready = ReadyBall(s);
  ASSERT_NE(ready, nullptr);
  ready->colorBoost = true;
  BurstLog bursts(s);
  ASSERT_NE(Shoot(s, ItemColor::BLUE, CellPos(s, 1, 4)), nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(bursts.size(), 2u);
  EXPECT_EQ(s.BallAt(0, 4), nullptr);
  // The rainbow bubble removes itself right after placing (20, outside any run); the run's
  // second place, the red, scores 15.
  EXPECT_EQ(s.score(), 20 + 15);
}

TEST(ShotSpecial, ABubbleLeftAfterAWinIsPushedOffFor500) {
  Scenario s(ShotLevel({"9 0 0 0 3 2 0 0 0 0 2"}));
  Ball* ready = ReadyBall(s);
  ASSERT_NE(ready, nullptr);
  eng::Ref<Ball> pushed = ready->ref<Ball>();
  BurstLog bursts(s);
  ready->PushBallAfterWin();
  EXPECT_EQ(ready->object().tag(), "Destroy");
  EXPECT_TRUE(ready->setTarget);
  s.RunUntil([&] { return !pushed; }, 120);
  EXPECT_FALSE(pushed);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(s.score(), 500);
  EXPECT_GE(s.time(), 0.6);
}

TEST(ShotSpecial, ABurstShowsItsScoreInItsColourForOneSecond) {
  Scenario s(ShotLevel({"9 0 0 0 3 2 0 0 0 0 2"}));
  ReadyBall(s);
  Ball* red = s.BallAt(0, 4);
  red->Destroy(true, {}, {}, false);
  eng::Object* canvas = s.world().Find("CanvasScore");
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->transform().childCount(), 1);
  eng::Object& popup = canvas->transform().GetChild(0).object();
  auto* text = popup.GetComponentInChildren<eng::Text>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "20");
  EXPECT_NEAR(text->color.r, 255 / 255.f, 1e-4f);
  EXPECT_NEAR(text->color.g, 61 / 255.f, 1e-4f);
  EXPECT_NEAR(text->color.b, 130 / 255.f, 1e-4f);
  eng::Ref<eng::Object> shown = popup.ref();
  s.Frames(55);
  EXPECT_TRUE(shown);
  s.Frames(10);
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace cub::test
