// The bot: its landing predictions come from the aim line's own computation and match where
// shots really snap; it plays a shipped level to a win.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "field/target_manager.h"
#include "field/square.h"
#include "play/bot/auto_player.h"
#include "play/bot/field_model.h"
#include "play/bot/play_driver.h"
#include "play/draw_line_trace.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

TEST(Bot, PredictedLandingCellsMatchWhereShotsSnap) {
  Scenario s(5, 1);
  // Straight shots, shots off both walls, steep and shallow.
  const std::vector<eng::Vec2> aims = {{0.2f, 5.9f}, {-3.8f, 1.0f}, {3.8f, 0.5f}, {-1.5f, 5.9f}, {2.5f, 5.9f},
                                       {-3.8f, -1.5f}, {3.8f, -2.0f}, {0.9f, 5.9f}};
  int exact = 0, near = 0, predicted = 0;
  for (eng::Vec2 aim : aims) {
    ASSERT_TRUE(s.Settle());
    FieldModel model = FieldModel::Snapshot(s.grid());
    int landing = AutoPlayer::PredictLanding(s.world(), model, aim);
    eng::Ref<Ball> shot = In(LauncherBox(s))->ref<Ball>();
    ASSERT_TRUE(ShootAt(s, aim));
    s.RunUntil([&] { return !shot || shot->square; }, 600);
    if (landing < 0 || !shot || !shot->square) continue;
    ++predicted;
    int actual = model.IndexOf(shot->square.get());
    exact += actual == landing;
    auto ring = model.Neighbours(landing);
    near += actual == landing || std::find(ring.begin(), ring.end(), actual) != ring.end();
  }
  ASSERT_GE(predicted, 7);
  // Where two free cells are about as near the physics decides between them, and a shallow
  // shot off a wall can graze its way elsewhere: most predictions are exact, nearly all within
  // a cell.
  EXPECT_GE(exact, predicted - 3) << exact << " of " << predicted << " predictions exactly right";
  EXPECT_GE(near, predicted - 1) << near << " of " << predicted << " predictions within a cell";
}

// What the field model says a placed bubble does, on a small field: two bubbles of one colour
// in row 0 with a tail of another colour hanging from the second, a cub far off.
TEST(Bot, FieldModelPlacesPopsAndDrops) {
  std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
  for (int r = 0; r < 70; ++r)
    for (int c = 0; c < 11; ++c) {
      int kind = 0;
      if (r == 0 && c <= 1) kind = 1;
      if ((r == 1 || r == 2) && c == 1) kind = 2;
      if (r == 0 && c == 10) kind = 9;
      text += std::to_string(kind) + (c < 10 ? " " : "\n");
    }
  Scenario s(text, 1);
  ASSERT_TRUE(s.Settle());
  const FieldModel model = FieldModel::Snapshot(s.grid());
  auto colourAt = [&](int row, int col) { return model.cells()[std::size_t(model.IndexOf(row, col))].color; };
  const ItemColor first = colourAt(0, 0), tail = colourAt(1, 1);
  ASSERT_NE(first, tail);
  const ItemColor other = first == ItemColor::RED || tail == ItemColor::RED ? (first == ItemColor::GREEN || tail == ItemColor::GREEN ? ItemColor::BLUE : ItemColor::GREEN) : ItemColor::RED;
  struct Case {
    const char* what;
    int row, col;
    ItemColor colour;
    int popped, dropped;
  };
  const Case cases[] = {
      {"three in row 0 burst and the tail hanging from them falls", 0, 2, first, 3, 2},
      {"the tail made three bursts, nothing cut off", 1, 0, tail, 3, 0},
      {"touching the tail: hangs", 1, 2, other, 0, 0},
      {"alone in row 0: hangs", 0, 6, other, 0, 0},
      {"touching nothing below row 0: falls itself", 4, 6, other, 0, 1},
  };
  for (const Case& c : cases) {
    const FieldModel::Outcome o = model.Place(model.IndexOf(c.row, c.col), c.colour);
    EXPECT_EQ(o.popped, c.popped) << c.what;
    EXPECT_EQ(o.dropped, c.dropped) << c.what;
    EXPECT_EQ(o.cubs, 0) << c.what;
  }
}

TEST(Bot, WinsLevelTwo) {
  Scenario s(2, 1);
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 120));
  EXPECT_EQ(s.status(), GameState::WinProccess);
  EXPECT_GT(play.shotsFired(), 0);
  EXPECT_TRUE(FieldSettled(s.world()));
}

// The end of a shot asks for every bubble's neighbours twice in one frame; the second pass keeps
// the lists when nothing they depend on changed. Whole levels played with each kept pass
// checked against a fresh one: the kept lists are the ones a pass would build.
TEST(Bot, KeptNeighbourListsAreTheOnesAPassBuilds) {
  for (int level : {2, 10, 13, 19}) {
    Scenario s(level, 1);
    mainscript::checkKeptNeighbourLists = true;
    AutoPlayer bot;
    PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
    play.Install();
    ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 600)) << "level " << level;
    EXPECT_GT(mainscript::keptNeighbourPasses, 0u) << "level " << level;
    EXPECT_EQ(mainscript::wrongNeighbourLists, 0u) << "level " << level;
    mainscript::checkKeptNeighbourLists = false;
  }
}

// A field filled to row `rows` (five colours, a cub every 17 cells), as the bot's benchmark
// plays it; with `gap`, columns 4-6 stay empty so that shots reach the top border.
std::string FieldText(int rows, bool gap) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 5000/8000/12000\nPOWERUPS 0/0/0/0\n";
  for (int r = 0; r < 70; ++r)
    for (int c = 0; c < 11; ++c) {
      const int n = r * 11 + c;
      const bool filled = r < rows && (r % 2 == 0 || c < 10) && !(gap && c >= 4 && c <= 6);
      const int kind = filled ? (n % 17 == 8 ? 9 : 1 + (n * 7 + r * 3) % 5) : 0;
      t += std::to_string(kind) + (c < 10 ? " " : "\n");
    }
  return t;
}

struct TraceField {
  const char* name;
  std::function<std::unique_ptr<Scenario>()> make;
  int minWalls, minBubbles, minTops;  // how many candidates end each way at least
  friend void PrintTo(const TraceField& f, std::ostream* os) { *os << f.name; }
};

class HeldTrace : public ::testing::TestWithParam<TraceField> {};

// The bot traces each aim point once for what a finger held still for two frames computes (a
// cast that asks only for the hit deciding the line): the results must be those of two
// aim-line computations in a row (which walk every hit of the cast), for every candidate, on
// fields with walls, a top border and bubbles in reach.
TEST_P(HeldTrace, EqualsTwoAimLineComputations) {
  const TraceField& f = GetParam();
  std::unique_ptr<Scenario> s = f.make();
  ASSERT_TRUE(s->Settle());
  const eng::Object* box = s->world().Find(Square::kCatapultName);
  ASSERT_TRUE(box);
  const eng::Vec2 start = box->transform().position();
  const bool round = LevelData::GetTarget() == TargetType::Round;
  int walls = 0, bubbles = 0, tops = 0;
  for (const eng::Vec2& aim : AutoPlayer::Candidates()) {
    AimPoints twice{start, start + eng::Vec2{0, 5}, start + eng::Vec2{0, 5}}, held = twice;
    AimResults a, b;
    AimTrace::Draw(s->world(), twice, aim, 0, a, round);
    bool drew = AimTrace::Draw(s->world(), twice, aim, 0, a, round);
    EXPECT_EQ(AimTrace::DrawHeld(s->world(), held, aim, 0, b, round), drew);
    EXPECT_EQ(held, twice) << "aim " << aim.x << ", " << aim.y;
    EXPECT_TRUE(a.ballOnLine[0] == b.ballOnLine[0]) << "aim " << aim.x << ", " << aim.y;
    EXPECT_EQ(a.touchTheBorder[0], b.touchTheBorder[0]);
    EXPECT_EQ(a.collidingPoints[0], b.collidingPoints[0]);
    EXPECT_TRUE(a.reverseMesh[0] == b.reverseMesh[0]) << "aim " << aim.x << ", " << aim.y;
    walls += a.touchTheBorder[0];
    bubbles += a.ballOnLine[0] && !a.touchTheBorder[0];
    tops += bool(a.reverseMesh[0]);
  }
  EXPECT_GE(walls, f.minWalls);
  EXPECT_GE(bubbles, f.minBubbles);
  EXPECT_GE(tops, f.minTops);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HeldTrace,
    ::testing::Values(TraceField{"Level5", [] { return std::make_unique<Scenario>(5, 1); }, 20, 20, 0},
                      TraceField{"Level13", [] { return std::make_unique<Scenario>(13, 1); }, 20, 20, 0},
                      TraceField{"Level19", [] { return std::make_unique<Scenario>(19, 1); }, 20, 20, 0},
                      TraceField{"FullField", [] { return std::make_unique<Scenario>(FieldText(70, false), 1); }, 20, 20, 0},
                      TraceField{"OpenToTheTop", [] { return std::make_unique<Scenario>(FieldText(6, true), 1); }, 20, 20, 5}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cub::test
