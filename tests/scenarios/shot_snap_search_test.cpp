// The snapping search when the cells it may use are switched off under it.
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

}  // namespace
}  // namespace cub::test
