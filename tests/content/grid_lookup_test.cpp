// The grid builder's look-ups on the real 71 x 11 grid of cells: placement, clamping, rings,
// ranges, rectangles, and which contact boxes are on.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "content/templates_field.h"
#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"

namespace cub {
namespace {

using Cell = std::pair<int, int>;  // (row, col)

// The grid as a level starts it: "-Meshes" at the origin, the builder at (-3.515, 5.2), cells
// for rows 0..70, a level size of 11 x 70.
class Grid : public ::testing::Test {
 protected:
  Grid() {
    eng::ProcessState::ResetAll();
    RegisterFieldTemplates();
    eng::PhysicsWorld::Install(world);
    eng::Object& meshes = world.CreateObject("-Meshes");
    eng::Object& creator = world.CreateObject("Creator", &meshes);
    creator.transform().SetLocalPosition({-3.515f, 5.2f, 0});
    grid = &creator.AddComponent<creatorBall>();
    grid->thePrefab = kCellTemplate;
    grid->maxRows = 70;
    grid->maxCols = 11;
    grid->CreateMesh();
  }
  ~Grid() override { eng::ProcessState::ResetAll(); }

  Square& At(int r, int c) { return *grid->squares[std::size_t(11 * r + c)].get(); }
  static std::vector<Cell> Cells(const std::vector<Square*>& v) {
    std::vector<Cell> out;
    for (const Square* s : v) out.emplace_back(s->row, s->col);
    return out;
  }
  // Puts a bare bubble into a cell (the look-ups only ask whether a cell is occupied).
  void Occupy(int r, int c) {
    eng::Object& o = world.CreateObject("ball");
    At(r, c).busy = o.AddComponent<Ball>().ref<Ball>();
  }

  eng::World world;
  creatorBall* grid = nullptr;
};

TEST_F(Grid, CellsSitOnTheOffsetGrid) {
  ASSERT_EQ(grid->squares.size(), std::size_t(71 * 11));
  EXPECT_EQ(grid->lastRow, 70);
  struct { int r, c; float x, y; } cases[] = {
      {0, 0, -3.515f, 5.2f}, {0, 10, 3.185f, 5.2f}, {1, 0, -3.185f, 4.62f}, {1, 10, 3.515f, 4.62f}, {12, 5, -0.165f, -1.76f}};
  for (auto& k : cases) {
    Square& s = At(k.r, k.c);
    EXPECT_EQ(s.row, k.r);
    EXPECT_EQ(s.col, k.c);
    EXPECT_FLOAT_EQ(s.offset, k.r % 2 ? 0.33f : 0.f);
    EXPECT_NEAR(s.transform().position().x, k.x, 1e-4f) << k.r << "," << k.c;
    EXPECT_NEAR(s.transform().position().y, k.y, 1e-4f) << k.r << "," << k.c;
    EXPECT_TRUE(s.object().CompareTag("Mesh"));
  }
}

TEST_F(Grid, GetSquareClampsIntoTheLevelGrid) {
  struct { int r, c; Cell want; } cases[] = {
      {-3, 20, {0, 10}}, {100, -5, {69, 0}}, {5, 5, {5, 5}}, {70, 3, {69, 3}}, {0, 11, {0, 10}}};
  for (auto& k : cases) {
    Square* s = grid->GetSquare(k.r, k.c);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Cell(s->row, s->col), k.want) << k.r << "," << k.c;
  }
}

TEST_F(Grid, RingsListTheCellAndItsNeighboursInsideTheGrid) {
  struct { Cell at; int radius; std::vector<Cell> want; } cases[] = {
      {{0, 0}, 1, {{0, 0}, {0, 1}, {1, 0}}},
      {{1, 10}, 1, {{0, 10}, {1, 9}, {1, 10}, {2, 10}}},
      {{2, 5}, 1, {{1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}}},    // even row: left
      {{3, 5}, 1, {{2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}}},    // odd row: right
      {{69, 0}, 1, {{68, 0}, {68, 1}, {69, 0}, {69, 1}}},                        // row 70 is past maxRows
      {{0, 0}, 2, {{0, 0}, {0, 1}, {1, 0}, {0, 2}, {1, 1}, {2, 0}, {2, 1}}},     // grown in order found
  };
  for (auto& k : cases)
    EXPECT_EQ(Cells(grid->GetSquaresAround(At(k.at.first, k.at.second), k.radius)), k.want)
        << k.at.first << "," << k.at.second << " radius " << k.radius;
}

TEST_F(Grid, RadiusTwoHoldsTheRingOnceAndNoDuplicates) {
  for (Cell at : {Cell{5, 5}, Cell{6, 5}, Cell{0, 10}, Cell{69, 10}}) {
    Square& sq = At(at.first, at.second);
    std::vector<Cell> two = Cells(grid->GetSquaresAround(sq, 2));
    std::set<Cell> unique(two.begin(), two.end());
    EXPECT_EQ(unique.size(), two.size()) << at.first << "," << at.second;
    for (Cell c : Cells(grid->GetSquaresAround(sq, 1))) EXPECT_EQ(unique.count(c), 1u);
    // Every cell of the result is within two steps: centres at most 2 x 0.67 + a little apart.
    for (Cell c : two)
      EXPECT_LE(eng::Vec2::Distance(At(c.first, c.second).transform().position(), sq.transform().position()), 1.4f);
  }
  EXPECT_EQ(grid->GetSquaresAround(At(5, 5), 2).size(), 19u);  // 1 + 6 + 12 inside the grid
}

TEST_F(Grid, InitRangesFollowsTheRowParity) {
  grid->InitRanges(At(2, 5), 3);
  EXPECT_EQ(std::make_pair(grid->firstCol, grid->lastCol), std::make_pair(2, 5));
  grid->InitRanges(At(3, 5), 2);
  EXPECT_EQ(std::make_pair(grid->firstCol, grid->lastCol), std::make_pair(5, 7));
}

TEST_F(Grid, GetSquaresWalksTheRectangleInOrder) {
  auto cols = [](const std::vector<Square*>& v) {
    std::vector<int> out;
    for (const Square* s : v) out.push_back(s->col);
    return out;
  };
  // A line blast's row: columns -5..15 from (3, 5), section clamped to 11, origin not clamped.
  std::vector<Square*> line = grid->GetSquares({15, 3}, {-5, 3}, true);
  EXPECT_EQ(cols(line), (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}));
  for (const Square* s : line) EXPECT_EQ(s->row, 3);

  // A plant's column from row 1 upwards: rows below 0 are cut off.
  EXPECT_EQ(Cells(grid->GetSquares({4, -5}, {4, 1}, true)), (std::vector<Cell>{{1, 4}, {0, 4}}));
  // Right to left and bottom to top, fractions dropped.
  EXPECT_EQ(Cells(grid->GetSquares({2.9f, 4.7f}, {4.2f, 6.9f}, true)),
            (std::vector<Cell>{{6, 4}, {6, 3}, {6, 2}, {5, 4}, {5, 3}, {5, 2}, {4, 4}, {4, 3}, {4, 2}}));

  // Without empties an empty cell gives way to its occupied left neighbour.
  Occupy(2, 3);
  EXPECT_EQ(Cells(grid->GetSquares({5, 2}, {3, 2}, false)), (std::vector<Cell>{{2, 3}, {2, 3}, {2, 5}}));
  EXPECT_EQ(Cells(grid->GetSquares({5, 2}, {3, 2}, true)), (std::vector<Cell>{{2, 3}, {2, 4}, {2, 5}}));
}

TEST_F(Grid, OnlyRowZeroKeepsItsContactBoxesUntilARingIsEnabled) {
  // The boxes that are off are also out of the physics (made off, they never entered it).
  auto inPhysics = [](Square& s) { return s.boxCollider && s.boxCollider->inSimulation(); };
  for (int c = 0; c < 11; ++c) {
    EXPECT_TRUE(At(0, c).ColliderEnabled());
    EXPECT_TRUE(inPhysics(At(0, c)));
  }
  for (int r : {1, 5, 70})
    for (int c : {0, 5, 10}) {
      EXPECT_FALSE(At(r, c).ColliderEnabled());
      EXPECT_FALSE(inPhysics(At(r, c)));
    }

  grid->EnableGridCollidersAroundSquare(At(3, 5));
  for (Cell c : Cells(grid->GetSquaresAround(At(3, 5), 1))) {
    EXPECT_TRUE(At(c.first, c.second).ColliderEnabled());
    EXPECT_TRUE(inPhysics(At(c.first, c.second)));
  }
  EXPECT_FALSE(At(3, 7).ColliderEnabled());

  grid->OffGridColliders();
  EXPECT_FALSE(At(3, 5).ColliderEnabled());
  EXPECT_TRUE(At(0, 5).ColliderEnabled());
}

TEST_F(Grid, AddMeshAppendsARowBelowTheLast) {
  grid->AddMesh();
  ASSERT_EQ(grid->squares.size(), std::size_t(72 * 11));
  EXPECT_EQ(grid->lastRow, 71);
  Square& s = *grid->squares.back().get();
  EXPECT_EQ(Cell(s.row, s.col), Cell(71, 10));
  EXPECT_TRUE(s.ColliderEnabled());  // a row added in play keeps its boxes on
  EXPECT_TRUE(s.boxCollider->inSimulation());
  EXPECT_NEAR(s.transform().position().x, 3.515f, 1e-4f);
  EXPECT_NEAR(s.transform().position().y, 5.2f - 0.58f * 71, 1e-4f);
  // Beyond what GetSquare returns: it still clamps to the level's 70 rows.
  EXPECT_EQ(grid->GetSquare(71, 10)->row, 69);
}

}  // namespace
}  // namespace cub
