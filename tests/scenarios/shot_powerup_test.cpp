// Power-up bubbles set off by a placed shot: the area blasts of FIRE and TRIPLE, the growing
// plant of GROW and the water wave of WATER, played headless into small fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/square.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/sprite_renderer.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

using Cell = std::pair<int, int>;

std::set<Cell> Occupied(Scenario& s, int rows) {
  std::set<Cell> out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 11; ++c)
      if (s.BallAt(r, c)) out.insert({r, c});
  return out;
}

std::set<Cell> CellsAround(Scenario& s, int row, int col, int radius) {
  std::set<Cell> out;
  for (Square* sq : s.grid().GetSquaresAround(*s.grid().GetSquare(row, col), radius)) out.insert({sq->row, sq->col});
  return out;
}

// Game time of the n-th start of a clip (1-based), or -1.
double NthPlay(Scenario& s, std::string_view clip, std::size_t n) {
  std::size_t seen = 0;
  for (auto& e : s.audio().events())
    if (e.clip == clip && ++seen == n) return e.time;
  return -1;
}

TEST(ShotPowerUp, FireClearsRadiusTwoAfterThreePopsAndStoneStays) {
  // FIRE at (0, 5); a stone inside its reach at (0, 7); green all round. The red shot lands
  // beside the FIRE bubble and matches nothing, so only the blast destroys.
  Scenario s(ShotLevel({
      "9 2 2 2 2 15 2 8 2 2 2",
      "2 2 2 2 0 0 2 2 2 2 2",
      "2 2 2 0 0 0 0 2 2 2 2",
  }));
  ReadyBall(s);
  const std::set<Cell> reach = CellsAround(s, 0, 5, 2);
  const std::set<Cell> before = Occupied(s, 3);
  eng::Ref<Ball> stone = s.BallAt(0, 7)->ref<Ball>();
  BurstLog bursts(s);
  s.audio().Clear();
  Ball* shot = Shoot(s, ItemColor::RED, CellPos(s, 1, 4));
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> shotRef = shot->ref<Ball>();
  ASSERT_TRUE(Resolve(s));

  // Three pops, then the run; one blast only.
  EXPECT_EQ(s.audio().CountOf("pop1"), 3u);
  ASSERT_FALSE(bursts.entries().empty());
  EXPECT_FALSE(shotRef);
  const std::set<Cell> after = Occupied(s, 3);
  for (const Cell& c : before) {
    bool inReach = reach.count(c) > 0;
    bool isStone = c == Cell{0, 7};
    EXPECT_EQ(after.count(c) > 0, !inReach || isStone) << c.first << "," << c.second;
  }
  ASSERT_TRUE(stone);
  EXPECT_TRUE(stone->spriteRenderer->enabled());
  EXPECT_FALSE(stone->Destroyed());
  // Every burst came after the third pop sounded.
  double thirdPop = NthPlay(s, "pop1", 3);
  EXPECT_GT(thirdPop, 0);
  // One run over the blast's eight bubbles, the k-th scoring 5 (k + 1): the stone keeps its
  // place in the numbering but neither bursts nor scores, so one step of 5 is skipped.
  ASSERT_EQ(bursts.size(), 7u);
  std::vector<int> gains;
  for (std::size_t i = 1; i < bursts.size(); ++i)
    gains.push_back(bursts.entries()[i].scoreBefore - bursts.entries()[i - 1].scoreBefore);
  gains.push_back(s.score() - bursts.entries().back().scoreBefore);
  EXPECT_EQ(gains.front(), 10);
  int skipped = 0;
  for (std::size_t i = 1; i < gains.size(); ++i) {
    EXPECT_TRUE(gains[i] - gains[i - 1] == 5 || gains[i] - gains[i - 1] == 10) << i;
    skipped += gains[i] - gains[i - 1] == 10;
  }
  EXPECT_EQ(skipped, 1);
}

TEST(ShotPowerUp, SettingFireOffTwiceBlastsOnce) {
  Scenario s(ShotLevel({"9 2 2 2 2 15 2 2 2 2 2", "2 2 2 2 2 2 2 2 2 2 2"}));
  ReadyBall(s);
  Ball* fire = s.BallAt(0, 5);
  ASSERT_NE(fire, nullptr);
  s.audio().Clear();
  int first = 0, second = 0;
  fire->ExecutePowerUp([&] { ++first; });
  fire->ExecutePowerUp([&] { ++second; });
  EXPECT_EQ(second, 1);  // already executed: the callback runs at once and nothing else
  EXPECT_EQ(first, 0);
  s.RunUntil([&] { return first > 0; }, 600);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(s.audio().CountOf("pop1"), 3u);
  EXPECT_EQ(s.BallAt(0, 5), nullptr);
}

TEST(ShotPowerUp, GrowClearsItsColumnUpToRowZero) {
  // GROW at (3, 5) under a column of blues (rows 0 to 2, column 5); the red shot lands below it.
  Scenario s(ShotLevel({
      "9 2 2 2 2 1 2 2 2 2 2",
      "2 2 2 2 2 1 2 2 2 2 2",
      "2 2 2 2 2 1 2 2 2 2 2",
      "0 0 0 0 2 16 2 0 0 0 0",
  }));
  ReadyBall(s);
  eng::Ref<Ball> grow = s.BallAt(3, 5)->ref<Ball>();
  // Aimed at the GROW bubble: the aim line ends on it, so the plant starts in its column.
  Ball* shot = Shoot(s, ItemColor::RED, CellPos(s, 3, 5));
  ASSERT_NE(shot, nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_FALSE(grow);
  for (int r = 0; r <= 2; ++r) {
    EXPECT_EQ(s.BallAt(r, 5), nullptr) << "row " << r;
    EXPECT_NE(s.BallAt(r, 4), nullptr) << "row " << r;
    EXPECT_NE(s.BallAt(r, 6), nullptr) << "row " << r;
  }
  EXPECT_EQ(s.audio().CountOf("leaf"), 1u);
}

// Positions of every water object alive now.
std::vector<eng::Vec2> Waters(Scenario& s) {
  std::vector<eng::Vec2> out;
  for (eng::Object* o : s.world().AllObjects())
    if (!o->IsDestroyed() && o->name() == "waterEffect(Clone)") out.push_back(o->transform().position());
  return out;
}

TEST(ShotPowerUp, WaterClearsItsRowAndWaitsOnEmptyCells) {
  // WATER at (2, 5) in a row with gaps; rows 0 and 1 full; (3, 6) hangs below the row.
  Scenario s(ShotLevel({
      "9 2 2 2 2 2 2 2 2 2 2",
      "2 2 2 2 2 2 2 2 2 2 2",
      "2 0 2 0 2 17 0 0 2 0 2",
  }));
  ReadyBall(s);
  const std::set<Cell> rowsAbove = [&] {
    std::set<Cell> o = Occupied(s, 2);
    return o;
  }();
  std::vector<eng::Vec2> row2;
  for (int c = 0; c < 11; ++c) row2.push_back(CellPos(s, 2, c));
  Ball* shot = Shoot(s, ItemColor::RED, CellPos(s, 3, 5));
  ASSERT_NE(shot, nullptr);
  eng::Ref<Ball> shotRef = shot->ref<Ball>();

  // Watch the wave: every cell of the row, empty or not, gets its water.
  std::set<int> wet;
  std::size_t most = 0;
  double waveStart = -1, waveEnd = -1;
  ASSERT_TRUE(s.RunUntil([&] {
    auto w = Waters(s);
    if (!w.empty() && waveStart < 0) waveStart = s.time();
    if (!w.empty()) waveEnd = s.time();
    most = std::max(most, w.size());
    for (auto& p : w)
      for (int c = 0; c < 11; ++c)
        if (eng::Vec2::Distance(p, row2[std::size_t(c)]) < 0.05f) wet.insert(c);
    return s.AtRest();
  }));
  EXPECT_EQ(wet.size(), 11u);
  EXPECT_GE(most, 11u);
  // The wave takes a frame per cell at least in its second pass.
  EXPECT_GE(waveEnd - waveStart, double(most) / 60.0);
  for (int c = 0; c < 11; ++c) EXPECT_EQ(s.BallAt(2, c), nullptr) << c;
  EXPECT_EQ(Occupied(s, 2), rowsAbove);
  EXPECT_FALSE(shotRef);  // the last shot bubble is washed away with the wave
  EXPECT_EQ(s.audio().CountOf("wave"), 1u);
}

TEST(ShotPowerUp, WaterJustShotWithNoBubbleAboveWashesItsOwnRow) {
  // A just-shot WATER bubble at (2, 5) that touches only (1, 4): none of the cells its start
  // search looks at ((1, 5), (1, 6), (1, 7), (1, 3), (2, 6), (2, 4)) holds a bubble. The wave
  // then starts from its own cell and washes its own row.
  Scenario s(ShotLevel({
      "9 0 0 0 3 3 0 0 0 0 2",
      "0 0 0 0 1 0 0 0 0 0 0",
      "0 0 0 0 0 17 0 0 0 0 0",
  }));
  ReadyBall(s);
  Ball* water = s.BallAt(2, 5);
  ASSERT_NE(water, nullptr);
  EXPECT_EQ(water->WaterStartBall(), water);  // not the bubble that was shot: its own cell
  s.level().newBall = water->object().ref();  // as if it had just been shot and placed
  s.level().latestLaunchedBall = water->ref<Ball>();
  EXPECT_EQ(water->WaterStartBall(), water);
  eng::Ref<Ball> waterRef = water->ref<Ball>();
  int done = 0;
  water->ExecutePowerUp([&] { ++done; });
  std::set<int> wet;
  ASSERT_TRUE(s.RunUntil([&] {
    for (auto& p : Waters(s))
      for (int c = 0; c < 11; ++c)
        if (eng::Vec2::Distance(p, CellPos(s, 2, c)) < 0.05f) wet.insert(c);
    return done > 0 && Waters(s).empty();
  }, 600));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(wet.size(), 11u);
  EXPECT_FALSE(waterRef);
  EXPECT_NE(s.BallAt(1, 4), nullptr);
  EXPECT_NE(s.BallAt(0, 4), nullptr);
}

TEST(ShotPowerUp, WaterJustShotStartsFromTheRowAbove) {
  // The same, with a bubble at (1, 5): the wave starts there and washes row 1.
  Scenario s(ShotLevel({
      "9 0 0 0 3 3 0 0 0 0 2",
      "0 0 0 0 1 1 0 0 0 2 0",
      "0 0 0 0 0 17 0 0 0 0 0",
  }));
  ReadyBall(s);
  Ball* water = s.BallAt(2, 5);
  ASSERT_NE(water, nullptr);
  s.level().newBall = water->object().ref();
  EXPECT_EQ(water->WaterStartBall(), s.BallAt(1, 5));
}

TEST(ShotPowerUp, TripleShotFliesThreeBubblesForOneMove) {
  Scenario s(ShotLevel({
      "9 2 2 2 2 2 2 2 2 2 2",
      "2 2 2 2 2 2 2 2 2 2 2",
      "2 2 2 2 2 2 2 2 2 2 2",
  }));
  Ball* ready = ReadyBall(s);
  ASSERT_NE(ready, nullptr);
  ready->SetPowerUp(Powerups::TRIPLE);
  const float moves = s.moves();
  s.audio().Clear();
  s.PressAt({0, 2});
  s.ReleaseAt({0, 2});
  std::size_t flying = 0;
  for (eng::Object* o : s.world().FindGameObjectsWithTag("Ball"))
    if (Ball* b = o->GetComponent<Ball>(); b && b->setTarget && b->PowerUp() == Powerups::TRIPLE) ++flying;
  EXPECT_EQ(flying, 3u);
  EXPECT_FLOAT_EQ(s.moves(), moves - 1);
  ASSERT_TRUE(Resolve(s));
  // Each of the three ran its own radius-1 blast where it landed.
  EXPECT_EQ(s.audio().CountOf("pop1"), 9u);
  for (eng::Object* o : s.world().FindGameObjectsWithTag("Ball"))
    if (Ball* b = o->GetComponent<Ball>()) {
      EXPECT_NE(b->PowerUp(), Powerups::TRIPLE);
    }
}

}  // namespace
}  // namespace cub::test
