// The aim line on real fields: what it hits, how it bounces, where a shot to the top border
// sticks, and when it hides. The pointer is held (never released above the lower limit), so
// these tests only aim.
#include <gtest/gtest.h>

#include <cmath>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "play/boost_variables.h"
#include "play/draw_line.h"
#include "play/line_point.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

const std::vector<std::string> kFullField = {
    "1 2 3 1 2 3 1 2 3 1 2", "3 1 2 3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3 1 2 3", "1 2 3 1 2 3 1 2 3 1 2",
    "3 1 2 3 1 2 3 1 2 3 1", "2 3 1 2 3 1 2 3 1 2 3"};

float DegreesFromUp(eng::Vec2 v) { return eng::Vec2::Angle(v, {0, 1}); }

// Holds the pointer at a world point for two frames: the line is computed in both, the second
// time from where the first left its end, as when a finger rests.
void Aim(Scenario& s, eng::Vec2 at) {
  s.PressAt(at);
  s.MoveTo(at);
}

TEST(AimLine, StraightUpEndsOnTheFirstBubbleWithoutASecondSegment) {
  // Five rows: the lowest (4) is even, and its column 5 sits at x 0.
  const std::vector<std::string> rows(kFullField.begin(), kFullField.begin() + 5);
  Scenario s(PlayLevel(rows, 20));
  ASSERT_TRUE(s.Settle());
  Aim(s, {0, 3});
  mainscript& ms = s.level();
  // Straight up from the launcher at x 0, onto the bubble right above it.
  EXPECT_EQ(ms.ballOnLine()[0].get(), s.BallAt(4, 5));
  EXPECT_FALSE(ms.touchTheBorder[0]);
  EXPECT_FALSE(ms.reverseMesh[0]);
  const AimPoints& p = DrawLine::waypoints;
  EXPECT_EQ(p[1], p[2]) << "no bounce: one segment";
  EXPECT_NEAR(p[1].x, 0, 1e-4);
  DrawLine& line = AimLine(s);
  EXPECT_EQ(ShownSecondDots(line, 0), 0);
  EXPECT_GT(ShownFirstDots(line, 0), 5);
  EXPECT_EQ(ShownFirstDots(line, 1), 0) << "one line for a plain bubble";
}

TEST(AimLine, RightWallBounceIsTheExactMirror) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  const eng::Vec2 launcher = LauncherBox(s)->transform().position();
  const eng::Vec2 aim{3.8f, -1.0f};
  Aim(s, aim);
  mainscript& ms = s.level();
  ASSERT_TRUE(ms.touchTheBorder[0]) << "the bounce reaches the field";
  ASSERT_NE(ms.ballOnLine()[0].get(), nullptr);
  const AimPoints& p = DrawLine::waypoints;
  EXPECT_NEAR(ms.collidingPoints[0].x, 3.85f, 1e-3) << "the wall's inner face";
  eng::Vec2 in = (aim - launcher).Normalized();
  EXPECT_NEAR(ms.collidingPoints[0].y, launcher.y + in.y / in.x * 3.85f, 1e-3);
  eng::Vec2 out = (p[2] - p[1]).Normalized();
  EXPECT_NEAR(out.x, -in.x, 1e-3);
  EXPECT_NEAR(out.y, in.y, 1e-3);
  DrawLine& line = AimLine(s);
  EXPECT_GE(ShownSecondDots(line, 0), 1);
  EXPECT_LE(ShownSecondDots(line, 0), 3) << "at most 3 dots after a bounce without the aiming boost";

  BoostVariables::AimBoost = true;
  s.MoveTo({3.8f, -0.9f});  // moving re-places the dots
  EXPECT_GT(ShownSecondDots(line, 0), 3) << "the aiming boost lengthens the line after the bounce";
}

TEST(AimLine, LeftWallBounceLeansTenDegreesFurtherFromTheVertical) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  const eng::Vec2 launcher = LauncherBox(s)->transform().position();
  const eng::Vec2 aim{-3.8f, -1.0f};
  Aim(s, aim);
  mainscript& ms = s.level();
  ASSERT_TRUE(ms.touchTheBorder[0]);
  EXPECT_NEAR(ms.collidingPoints[0].x, -3.85f, 1e-3);
  const AimPoints& p = DrawLine::waypoints;
  float incoming = DegreesFromUp(aim - launcher);
  eng::Vec2 out = p[2] - p[1];
  EXPECT_GT(out.x, 0);
  EXPECT_NEAR(DegreesFromUp(out), incoming + 10, 0.05);
}

TEST(AimLine, ShotToTheTopBorderThroughAGapLandsInTheFirstEmptyCell) {
  Scenario s(PlayLevel({"1 2 3 1 2 0 1 2 3 1 2"}, 20));
  ASSERT_TRUE(s.Settle());
  const eng::Vec2 launcher = LauncherBox(s)->transform().position();
  Square* gap = s.grid().GetSquare(0, 5);
  ASSERT_NE(gap, nullptr);
  ASSERT_EQ(gap->Busy(), nullptr);
  const eng::Vec2 cell = gap->transform().position();
  Aim(s, launcher + (cell - launcher) * 1.02f);
  mainscript& ms = s.level();
  EXPECT_EQ(ms.reverseMesh[0].get(), gap);
  EXPECT_EQ(ms.ballOnLine()[0].get(), nullptr);
  EXPECT_GT(ms.collidingPoints[0].y, cell.y) << "the line met the top border above the row";
}

TEST(AimLine, PointerBelowTheLowerLimitHidesTheLineAndKeepsTheResults) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  Aim(s, {0, 3});
  mainscript& ms = s.level();
  Ball* target = ms.ballOnLine()[0].get();
  ASSERT_NE(target, nullptr);
  DrawLine& line = AimLine(s);
  ASSERT_GT(ShownFirstDots(line, 0), 0);
  s.MoveTo({2.5f, -2.6f});
  EXPECT_EQ(ShownFirstDots(line, 0), 0);
  EXPECT_EQ(ShownSecondDots(line, 0), 0);
  EXPECT_EQ(ms.ballOnLine()[0].get(), target) << "the previous results stay";
  s.ReleaseAt({2.5f, -2.6f});
  EXPECT_EQ(s.moves(), 20) << "a release below the limit does not shoot";
}

TEST(AimLine, TripleBubbleShowsThreeLines) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  In(LauncherBox(s))->SetPowerUp(Powerups::TRIPLE);
  Aim(s, {0, 3});
  DrawLine& line = AimLine(s);
  for (int num = 0; num < 3; ++num) EXPECT_GT(ShownFirstDots(line, num), 5) << "line " << num;
  mainscript& ms = s.level();
  // The side lines aim 1.5 right and left of the pointer: they end on other bubbles.
  EXPECT_NE(ms.ballOnLine()[1].get(), ms.ballOnLine()[0].get());
  EXPECT_NE(ms.ballOnLine()[2].get(), ms.ballOnLine()[0].get());
}

}  // namespace
}  // namespace cub::test

namespace cub::test {
namespace {

TEST(AimLine, DotsCrawlWhileThePointerRestsAndAreReplacedWhenItMoves) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  Aim(s, {0, 3});
  DrawLine& line = AimLine(s);
  eng::Object* dot = line.pointers[0][2].get();
  ASSERT_TRUE(dot && dot->activeSelf());
  auto* lp = dot->GetComponent<LinePoint>();
  const eng::Vec2 home = lp->startPoint;
  s.Frames(12);
  const eng::Vec2 now = dot->transform().position();
  // 1.7 units a second for 13 frames: these 12 and the one it was placed in.
  EXPECT_NEAR(eng::Vec2::Distance(now, home), 1.7f * 13 / 60, 0.005f) << "crawling towards the next dot";
  EXPECT_LT(eng::Vec2::Distance(now, lp->nextPoint), eng::Vec2::Distance(home, lp->nextPoint));
  s.Frames(12);  // past the next dot's place (2/3 apart): back near its own place
  EXPECT_LT(eng::Vec2::Distance(dot->transform().position(), home), 0.2f);

  s.MoveTo({0.5f, 3});  // moving the pointer places the dots afresh
  // Placed at its new place this frame; it has crawled one frame's step since.
  EXPECT_LT(eng::Vec2::Distance(dot->transform().position(), lp->startPoint), 1.7f / 60 + 1e-4f);
  EXPECT_NE(lp->startPoint, home);
}

TEST(AimLine, TheReleasedShotFollowsTheLinesResults) {
  Scenario s(PlayLevel(kFullField, 20));
  ASSERT_TRUE(s.Settle());
  const eng::Vec2 aim{3.8f, -1.0f};
  Aim(s, aim);
  mainscript& ms = s.level();
  eng::Ref<Ball> target = ms.ballOnLine()[0];
  ASSERT_TRUE(target);
  ASSERT_TRUE(ms.touchTheBorder[0]);
  eng::Ref<Ball> shot = In(LauncherBox(s))->ref<Ball>();
  s.ReleaseAt(aim);
  ASSERT_TRUE(shot && shot->_launched);
  EXPECT_EQ(shot->_targetBall.get(), target.get());
  EXPECT_TRUE(shot->touchTheBorder);
  ASSERT_TRUE(s.RunUntil([&] { return !shot || shot->square; }, 600));
  ASSERT_TRUE(shot && target);
  // It snapped into a cell touching the bubble the line ended on, across the field.
  EXPECT_LT(eng::Vec2::Distance(shot->square->transform().position(), target->square->transform().position()), 0.7f);
}

}  // namespace
}  // namespace cub::test
