// Shots into small fields, headless: what a placed bubble pops, how it scores, and how the turn
// comes back.
#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

// Row 0: a red pair at columns 4 and 5 (the cell (1, 4) below touches both), a blue cub far
// left so the level is not won by clearing the pair, green filler on the right.
const std::vector<std::string> kRedPair = {
    "9 0 0 0 3 3 0 0 0 2 2",
};

TEST(ShotMatch, ShotBesideTwoOfItsColourPopsThreeOnePerStep) {
  Scenario s(ShotLevel(kRedPair));
  BurstLog bursts(s);
  const float movesBefore = [&] { ReadyBall(s); return s.moves(); }();
  eng::Vec2 target = CellPos(s, 1, 4);
  Ball* shot = Shoot(s, ItemColor::RED, target);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(s.status(), GameState::BlockedGame);
  EXPECT_FLOAT_EQ(s.moves(), movesBefore - 1);
  ASSERT_TRUE(Resolve(s));

  ASSERT_EQ(bursts.size(), 3u);
  for (auto& e : bursts.entries()) EXPECT_EQ(e.colour, ItemColor::RED);
  // One bubble per physics step, scoring 10, 15 and 20 (the k-th of a run scores 5 (k + 1)).
  EXPECT_EQ(bursts.entries()[1].step, bursts.entries()[0].step + 1);
  EXPECT_EQ(bursts.entries()[2].step, bursts.entries()[1].step + 1);
  EXPECT_EQ(bursts.entries()[1].scoreBefore - bursts.entries()[0].scoreBefore, 10);
  EXPECT_EQ(bursts.entries()[2].scoreBefore - bursts.entries()[1].scoreBefore, 15);
  EXPECT_EQ(s.score(), 45);
  EXPECT_EQ(s.BallAt(0, 4), nullptr);
  EXPECT_EQ(s.BallAt(0, 5), nullptr);
  EXPECT_EQ(s.BallAt(1, 4), nullptr);
  EXPECT_NE(s.BallAt(0, 0), nullptr);
  EXPECT_EQ(s.status(), GameState::Playing);
  // Matching ran twice for the placed plain bubble and found the group both times.
  EXPECT_EQ(s.level().ComboCount(), 2);
  EXPECT_FALSE(s.level().block);
}

TEST(ShotMatch, OneNeighbourOfItsColourPopsNothingAndEndsTheCombo) {
  Scenario s(ShotLevel({"9 0 0 0 3 2 0 0 0 2 2"}));
  ReadyBall(s);
  s.level().SetComboCount(3);
  BurstLog bursts(s);
  Ball* shot = Shoot(s, ItemColor::RED, CellPos(s, 1, 4));
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> placed = shot->ref<Ball>();
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(bursts.size(), 0u);
  EXPECT_EQ(s.score(), 0);
  EXPECT_EQ(s.level().ComboCount(), 0);
  // The shot stays where it snapped, as a field bubble, beside the red it hit.
  ASSERT_TRUE(placed);
  ASSERT_TRUE(placed->square);
  EXPECT_EQ(s.BallAt(placed->square->row, placed->square->col), placed.get());
  EXPECT_LT(eng::Vec2::Distance(placed->position(), s.BallAt(0, 4)->position()), 0.75f);
  EXPECT_EQ(placed->object().layer(), eng::layers::kBall);
  EXPECT_FALSE(placed->enabled());
  EXPECT_EQ(s.status(), GameState::Playing);
}

}  // namespace
}  // namespace cub::test
