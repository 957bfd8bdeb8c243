// The snapping search when the cells it may use are switched off under it, and at the right
// wall, where an odd row's eleventh cell lies past the wall.
#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

// Row 0 full of green and blue (no three alike touching the shot), a cub so the level is not
// won at once; everything below row 0 is free.
const std::vector<std::string> kFullTopRow = {
    "2 1 2 1 2 1 2 1 2 1 9",
};

TEST(ShotSnap, ASearchWhoseCellsAreSwitchedOffStillPlacesTheBubble) {
  Scenario s(ShotLevel(kFullTopRow));
  ASSERT_NE(ReadyBall(s), nullptr);
  Ball* shot = Shoot(s, ItemColor::RED, CellPos(s, 0, 4));
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> ref = shot->ref<Ball>();
  ASSERT_TRUE(s.RunUntil([&] { return ref && ref->findMesh; }, 300));
  // A previous shot's clean-up switches every box below row 0 off while this search runs, and
  // row 0 is full: no enabled free cell is left in reach.
  s.grid().OffGridColliders();
  ASSERT_TRUE(Resolve(s));
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->findMesh);
  ASSERT_NE(ref->square.get(), nullptr);
  EXPECT_EQ(ref->square->row, 1);  // the highest free cell next to where it stopped
  EXPECT_EQ(s.level().newBall2.get(), nullptr);  // the turn came back: the next shot can start
}

// Shots up the right wall into the corner of a full even row and an odd row of ten: the free
// eleventh cell of the odd row would leave the bubble sticking into the wall and out of view.
TEST(ShotSnap, ShotsAtTheRightWallSettleInsideTheWalls) {
  Scenario s(ShotLevel({"2 1 2 1 2 1 2 1 2 1 9", "1 2 1 2 1 2 1 2 1 2 0"}));
  ASSERT_NE(ReadyBall(s), nullptr);
  const float wallInner = 3.85f;
  const float halfBubble = 0.335f;
  // A colour each, so that no three of them pop.
  const std::pair<ItemColor, eng::Vec2> shots[] = {{ItemColor::RED, CellPos(s, 1, 10)},
                                                   {ItemColor::YELLOW, {3.3f, 4.0f}},
                                                   {ItemColor::VIOLET, {3.5f, 3.5f}},
                                                   {ItemColor::ORANGE, CellPos(s, 2, 10)}};
  for (auto [colour, aim] : shots) {
    SCOPED_TRACE(testing::Message() << "aim at (" << aim.x << ", " << aim.y << ")");
    Ball* shot = Shoot(s, colour, aim);
    ASSERT_NE(shot, nullptr);
    eng::Ref<Ball> ref = shot->ref<Ball>();
    ASSERT_TRUE(Resolve(s));
    ASSERT_TRUE(ref && ref->square);
    EXPECT_FALSE(ref->square->row % 2 == 1 && ref->square->col == 10) << "row " << ref->square->row;
    EXPECT_LE(ref->position().x + halfBubble, wallInner + 1e-3f);
  }
}

}  // namespace
}  // namespace cub::test
