// A shot's flight, headless: release limits, speed limits, the wall bounce, a bubble aimed at
// one behind another, and the shot to the top border.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/ball.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

TEST(ShotFlight, SpeedIsKeptBetween15And20AndNeverCrawlsSideways) {
  struct Case {
    eng::Vec2 in, out;
  };
  const Case cases[] = {
      {{25, 0}, {20, 0}},          {{0, 10}, {0, 15}},     {{17, 0}, {17, 0}},
      {{0, 0}, {0, 0}},            {{16, 0.4f}, {16, 1.7f}}, {{16, -0.4f}, {16, -0.4f}},
      {{-12, 16}, {-12, 16}},      {{-3, 4}, {-9, 12}},
  };
  for (const Case& c : cases) {
    eng::Vec2 v = Ball::ClampFlightVelocity(c.in);
    EXPECT_NEAR(v.x, c.out.x, 1e-4f) << c.in.x << "," << c.in.y;
    EXPECT_NEAR(v.y, c.out.y, 1e-4f) << c.in.x << "," << c.in.y;
  }
}

TEST(ShotFlight, AReleaseOutsideTheAimingBandDoesNotShoot) {
  struct Case {
    float y;
    bool shoots;
  };
  // lowerLineAngle is -2.5; 6.0 is the top of the band.
  const Case cases[] = {{-2.5f, false}, {-3.0f, false}, {-2.4f, true}, {5.9f, true}, {6.0f, false}};
  for (const Case& c : cases) {
    Scenario s(ShotLevel({"9 0 0 0 3 2 0 0 0 0 2"}));
    Ball* ready = ReadyBall(s);
    ASSERT_NE(ready, nullptr);
    const float moves = s.moves();
    s.PressAt({1.0f, c.y});
    s.ReleaseAt({1.0f, c.y});
    EXPECT_EQ(ready->_launched, c.shoots) << c.y;
    EXPECT_FLOAT_EQ(s.moves(), c.shoots ? moves - 1 : moves) << c.y;
  }
}

TEST(ShotFlight, AFlightKeepsItsSpeedLimits) {
  Scenario s(ShotLevel({"9 0 0 0 3 2 0 0 0 0 2"}));
  Ball* shot = Shoot(s, ItemColor::RED, {1.5f, 3.0f});
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> r = shot->ref<Ball>();
  int frames = 0;
  float lo = 1e9f, hi = 0;
  while (r && r->setTarget && frames < 300) {
    s.Frames(1);
    if (++frames < 4 || !r || !r->_rb) continue;  // the launch force needs a step to act
    float v = r->_rb->velocity().Length();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 15.f - 1e-3f);
  EXPECT_LE(hi, 20.f + 1e-3f);
}

TEST(ShotFlight, AShotAtTheSideWallBouncesToThePairBeyond) {
  // A red pair at (0, 8) and (0, 9) on the right; the shot goes left, off the wall at
  // x = -3.5, and comes back across to them.
  Scenario s(ShotLevel({"9 0 0 0 0 0 0 0 3 3 2"}));
  ReadyBall(s);
  eng::Vec2 launcher = s.level().boxCatapults->transform().position();
  eng::Vec2 target = CellPos(s, 1, 8);
  const float wall = s.level().leftBorder;
  eng::Vec2 mirrored{2 * wall - target.x, target.y};
  eng::Vec2 dir = (mirrored - launcher).Normalized();
  eng::Vec2 aim = launcher + dir * ((wall - launcher.x) / dir.x);
  BurstLog bursts(s);
  Ball* shot = Shoot(s, ItemColor::RED, aim);
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> r = shot->ref<Ball>();
  float minX = 1e9f;
  while (r && r->setTarget) {
    minX = std::min(minX, r->position().x);
    s.Frames(1);
  }
  EXPECT_LE(minX, wall + 0.05f);
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(bursts.size(), 3u);
  EXPECT_EQ(s.BallAt(0, 8), nullptr);
  EXPECT_EQ(s.BallAt(0, 9), nullptr);
}

TEST(ShotFlight, AShotAimedAtABubbleBehindAnotherReachesIt) {
  // A: red (0, 4). B: green (3, 3), 0.46 beside the line to A: the thin aim line passes it, the
  // flying bubble brushes it and flies on.
  Scenario s(ShotLevel({
      "9 0 0 2 3 0 0 0 0 0 2",
      "0 0 2 0 0 0 0 0 0 0 0",
      "0 0 0 2 0 0 0 0 0 0 0",
      "0 0 0 2 0 0 0 0 0 0 0",
  }));
  ReadyBall(s);
  Ball* a = s.BallAt(0, 4);
  Ball* b = s.BallAt(3, 3);
  ASSERT_TRUE(a && b);
  eng::Vec2 aAt = a->position();
  eng::Vec2 bAt = b->position();
  Ball* ready = ReadyBall(s);
  s.PressAt(aAt);
  ASSERT_EQ(s.level().ballOnLine()[0].get(), a) << "the aim line should end on A";
  eng::Ref<Ball> shot = ready->ref<Ball>();
  s.ReleaseAt(aAt);
  float highest = -1e9f;
  while (shot && shot->setTarget) {
    highest = std::max(highest, shot->position().y);
    s.Frames(1);
  }
  EXPECT_GT(highest, bAt.y + 0.6f);
  ASSERT_TRUE(Resolve(s));
  ASSERT_TRUE(shot);
  EXPECT_LT(eng::Vec2::Distance(shot->position(), aAt), 0.75f);
}

TEST(ShotFlight, AShotToTheTopBorderIgnoresBubblesOnTheWayAndSticksInRowZero) {
  // Nearly straight up, at x 0.17: (1, 4) is 0.5 beside the path (the aim line passes it, the
  // flying bubble brushes it); the line ends at the top border over a free cell.
  Scenario s(ShotLevel({
      "9 0 0 0 2 0 0 0 0 0 2",
      "0 0 0 0 1 0 0 0 0 0 0",
  }));
  Ball* ready = ReadyBall(s);
  ASSERT_NE(ready, nullptr);
  eng::Ref<Ball> shot = ready->ref<Ball>();
  eng::Ref<Ball> beside = s.BallAt(1, 4)->ref<Ball>();
  const eng::Vec2 aim{0.17f, 5.0f};
  s.PressAt(aim);
  ASSERT_TRUE(s.level().reverseMesh[0]) << "the aim line should end at the top border";
  s.ReleaseAt(aim);
  ASSERT_TRUE(Resolve(s));
  ASSERT_TRUE(shot);
  ASSERT_TRUE(shot->square);
  EXPECT_EQ(shot->square->row, 0);
  EXPECT_TRUE(beside);
}

TEST(ShotFlight, ABubbleNamedBugStopsLikeAnyOther) {
  // No bubble of the game is named so; a name never lets a shot pass through the field.
  // The red pair hangs in row 2, far below the top border a pass-through shot would reach.
  Scenario s(ShotLevel({"9 0 0 0 2 2 0 0 0 0 2", "0 0 0 0 2 0 0 0 0 0 0", "0 0 0 0 3 3 0 0 0 0 0"}));
  Ball* ready = ReadyBall(s);
  ASSERT_NE(ready, nullptr);
  ready->object().SetName("ball_bug");
  BurstLog bursts(s);
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 3, 4)), nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(bursts.size(), 3u);
  EXPECT_EQ(s.BallAt(2, 4), nullptr);
  EXPECT_EQ(s.BallAt(2, 5), nullptr);
}

}  // namespace
}  // namespace cub::test
