// The bubble's rules one at a time, inside a real level scene: the cell choice of snapping, the
// row-end boxes, the hit wobble, which kinds join a colour group, the walk to the top border and
// the falling push.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

eng::Collider2D& Box(Scenario& s, int row, int col) { return *s.grid().GetSquare(row, col)->boxCollider.get(); }

TEST(ShotRules, SnappingTakesTheHighestFreeCellAndTheLaterOfEqualOnes) {
  Scenario s(ShotLevel({"9 0 0 0 3 3 0 0 0 0 2", "0 0 0 0 0 0 0 0 0 0 0"}));
  Ball* b = ReadyBall(s);
  ASSERT_NE(b, nullptr);
  Square* chosen = nullptr;
  auto fresh = [&] {
    b->_meshPos = {-1000, -1000, 0};
    b->findMesh = true;
    b->stopedBall = false;
    chosen = nullptr;
  };
  // A busy cell is passed over.
  fresh();
  chosen = b->SetMesh(Box(s, 0, 4), chosen);
  EXPECT_EQ(chosen, nullptr);
  EXPECT_TRUE(b->findMesh);
  // A free cell ends the search; a lower one offered after it does not replace it.
  chosen = b->SetMesh(Box(s, 1, 4), chosen);
  EXPECT_EQ(chosen, s.grid().GetSquare(1, 4));
  EXPECT_FALSE(b->findMesh);
  EXPECT_TRUE(b->stopedBall);
  chosen = b->SetMesh(Box(s, 2, 4), chosen);
  EXPECT_EQ(chosen, s.grid().GetSquare(1, 4));
  // A higher one does; of two equally high ones the later wins.
  chosen = b->SetMesh(Box(s, 0, 6), chosen);
  EXPECT_EQ(chosen, s.grid().GetSquare(0, 6));
  chosen = b->SetMesh(Box(s, 0, 7), chosen);
  EXPECT_EQ(chosen, s.grid().GetSquare(0, 7));
  EXPECT_EQ(b->_meshPos, s.grid().GetSquare(0, 7)->transform().position());
}

TEST(ShotRules, RowEndBubblesGetAWiderBoxTowardsTheWall) {
  // (0, 10) ends an even row on the right, (1, 0) an odd row on the left; (0, 5) is inside.
  Scenario s(ShotLevel({"9 0 0 0 0 2 0 0 0 0 2", "2 0 0 0 0 0 0 0 0 0 0"}));
  ReadyBall(s);
  struct Case {
    int row, col;
    eng::Vec2 offset, size;
  };
  const Case cases[] = {{0, 10, {0.2f, 0}, {1.0f, 0.85f}}, {1, 0, {-0.2f, 0}, {1.0f, 0.85f}},
                        {0, 5, {0, 0}, {1.25f, 0.85f}}};
  for (const Case& c : cases) {
    Ball* b = s.BallAt(c.row, c.col);
    ASSERT_NE(b, nullptr);
    auto* box = b->boxCollider.get();
    EXPECT_NEAR(box->offset().x, c.offset.x, 1e-5f) << c.row << "," << c.col;
    EXPECT_NEAR(box->size().x, c.size.x, 1e-5f) << c.row << "," << c.col;
    EXPECT_NEAR(box->size().y, c.size.y, 1e-5f) << c.row << "," << c.col;
  }
}

TEST(ShotRules, TheHitWobblePushesNeighboursAwayAndBringsThemBackExactly) {
  Scenario s(ShotLevel({"9 2 2 2 2 2 2 2 2 2 2", "2 2 2 2 0 0 2 2 2 2 2"}));
  ReadyBall(s);
  std::map<Ball*, eng::Vec3> home;
  for (Ball* b : s.FieldBalls()) home[b] = b->transform().localPosition();
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 1, 4)), nullptr);
  std::set<Ball*> moved;
  int frames = 0;
  while (frames++ < 240) {
    s.Frames(1);
    for (auto& [b, p] : home)
      if (eng::Vec3::Distance(b->transform().localPosition(), p) > 0.01f) moved.insert(b);
  }
  EXPECT_GE(moved.size(), 3u);
  for (auto& [b, p] : home) EXPECT_EQ(b->transform().localPosition(), p);
  EXPECT_LE(s.level().animTable.size(), 50u);
}

TEST(ShotRules, AGroupRunsThroughCubsButNotThroughShellsOrPowerUps) {
  // Blue chain from the shot: (0, 4) plain, (0, 3) cub, (0, 2) plain; then (0, 1) a blue shell
  // and, on the other side, (0, 6) a blue WATER bubble out of the shot's reach.
  Scenario s(ShotLevel({"9 19 1 9 1 0 17 0 0 0 2", "0 0 0 0 0 0 0 0 0 0 0"}));
  ReadyBall(s);
  eng::Ref<Ball> shell = s.BallAt(0, 1)->ref<Ball>();
  eng::Ref<Ball> water = s.BallAt(0, 6)->ref<Ball>();
  ASSERT_NE(Shoot(s, ItemColor::BLUE, CellPos(s, 1, 3)), nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(s.BallAt(0, 2), nullptr);
  EXPECT_EQ(s.BallAt(0, 3), nullptr);
  EXPECT_EQ(s.BallAt(0, 4), nullptr);
  EXPECT_EQ(LevelData::GetTargetCount(), 1);  // the cub of the chain flew to the counter
  EXPECT_TRUE(shell);
  EXPECT_TRUE(water);
}

TEST(ShotRules, HangingFromTheTopMeansAtMostHalfAUnitBelowTheBorder) {
  Scenario s(ShotLevel({"9 0 0 0 2 0 0 0 0 0 2"}));
  ReadyBall(s);
  Ball* b = s.BallAt(0, 4);
  eng::Object* top = s.level().TopBorder.get();
  struct Case {
    float below;
    bool hangs;
  };
  for (Case c : {Case{0.4f, true}, Case{0.5f, true}, Case{0.6f, false}}) {
    eng::Vec3 p = top->transform().position();
    top->transform().SetPosition({p.x, b->position().y + c.below, p.z});
    s.level().controlArray.clear();
    BallList visited;
    EXPECT_EQ(b->CheckNearestBall(visited), c.hangs) << c.below;
    EXPECT_EQ(visited.empty(), c.hangs) << c.below;
  }
}

TEST(ShotRules, AFallingBubbleIsPushedSidewaysByMinusTwoToOne) {
  std::vector<std::string> rows;
  for (int r = 0; r < 6; ++r) rows.push_back("2 2 2 2 2 2 2 2 2 2 2");
  rows[0][0] = '9';
  Scenario s(ShotLevel(rows));
  ReadyBall(s);
  std::set<int> pushes;
  for (Ball* b : s.FieldBalls()) {
    if (b->isTarget) continue;
    b->StartFall();
    ASSERT_TRUE(b->_rb);
    pushes.insert(int(b->_rb->velocity().x));
    EXPECT_TRUE(b->falling);
    EXPECT_EQ(b->object().layer(), eng::layers::kFalling);
  }
  EXPECT_EQ(pushes, (std::set<int>{-2, -1, 0, 1}));
}

}  // namespace
}  // namespace cub::test
