// Bubbles cut off from the top fall into the catcher and score there; the scan drops every
// floating group of a shot.
#include <gtest/gtest.h>

#include <algorithm>

#include "field/ball.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

int Caught(const BurstLog& log, ItemColor c) {
  return int(std::count_if(log.entries().begin(), log.entries().end(), [c](auto& e) { return e.colour == c; }));
}

TEST(ShotFall, CuttingAHangingGroupDropsItIntoTheCatcher) {
  // (1, 5) and (2, 6), blue, hang from the red (0, 5) only; the red shot into (1, 4) pops the
  // reds (0, 4), (0, 5) and itself, and the blue pair falls.
  Scenario s(ShotLevel({
      "9 0 0 0 3 3 0 0 0 0 2",
      "0 0 0 0 0 1 0 0 0 0 0",
      "0 0 0 0 0 0 1 0 0 0 0",
  }));
  BurstLog bursts(s);
  ReadyBall(s);
  eng::Ref<Ball> blue1 = s.BallAt(1, 5)->ref<Ball>();
  eng::Ref<Ball> blue2 = s.BallAt(2, 6)->ref<Ball>();
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 4)), nullptr);

  // Falling: detached, on the falling layer, out of their cells; the scan comes 0.6 s after
  // the run of three ends (the least wait; a run of n > 30 waits n / 50 s).
  ASSERT_TRUE(s.RunUntil([&] { return blue1 && blue1->falling; }, 600));
  ASSERT_EQ(bursts.size(), 3u);
  const double runEnd = double(bursts.entries().back().step) * 0.02;
  EXPECT_NEAR(s.world().time().time - runEnd, 0.6, 0.04);
  EXPECT_TRUE(blue2 && blue2->falling);
  EXPECT_EQ(blue1->object().layer(), eng::layers::kFalling);
  EXPECT_EQ(blue1->object().tag(), "Destroy");
  EXPECT_EQ(s.BallAt(1, 5), nullptr);
  EXPECT_TRUE(s.level().block);

  ASSERT_TRUE(Resolve(s));
  EXPECT_FALSE(blue1);
  EXPECT_FALSE(blue2);
  EXPECT_EQ(Caught(bursts, ItemColor::RED), 3);
  EXPECT_EQ(Caught(bursts, ItemColor::BLUE), 2);
  EXPECT_EQ(s.score(), 10 + 15 + 20 + 2 * 20);
  EXPECT_FALSE(s.level().block);
  EXPECT_TRUE(s.level().destroyingBalls.empty());
  EXPECT_NE(s.BallAt(0, 0), nullptr);  // the cub still hangs
}

TEST(ShotFall, TwoSeparateFloatingGroupsFallInOneScan) {
  // Two blue columns hang from the reds (0, 4) and (0, 5) on either side of the shot.
  Scenario s(ShotLevel({
      "9 0 0 0 3 3 0 0 0 0 2",
      "0 0 0 1 0 1 0 0 0 0 0",
      "0 0 0 1 0 0 1 0 0 0 0",
  }));
  BurstLog bursts(s);
  ReadyBall(s);
  std::vector<eng::Ref<Ball>> blues = {s.BallAt(1, 3)->ref<Ball>(), s.BallAt(2, 3)->ref<Ball>(),
                                       s.BallAt(1, 5)->ref<Ball>(), s.BallAt(2, 6)->ref<Ball>()};
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 4)), nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return std::any_of(blues.begin(), blues.end(), [](auto& b) { return b && b->falling; }); }, 600));
  // The same frame sees every floating bubble start to fall.
  for (auto& b : blues) EXPECT_TRUE(b && b->falling);
  ASSERT_TRUE(Resolve(s));
  // A bubble pushed sideways off the screen misses the catcher and is cleared away below -16
  // without scoring; every other one is caught for 20.
  for (auto& b : blues) EXPECT_FALSE(b);
  int caught = Caught(bursts, ItemColor::BLUE);
  EXPECT_GE(caught, 2);
  EXPECT_EQ(s.score(), 45 + caught * 20);
  EXPECT_FALSE(s.level().block);
}

}  // namespace
}  // namespace cub::test
