// Level start, headless: the field is built from the level text, CreateOver runs once, the first
// scroll brings the field into place and turns WaitForPopup into PrePlayBanner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_state_base.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

// A level text with the given grid rows on top and empty rows up to 70.
std::string LevelText(const std::vector<std::string>& rows, int moves = 20) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                  "\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
  for (const auto& r : rows) t += r + "\n";
  for (std::size_t i = rows.size(); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

const std::vector<std::string> kSmallField = {
    "1 1 2 2 3 3 1 1 2 2 3",
    "3 9 1 2 0 0 0 2 1 1 0",
    "0 0 7 7 0 0 0 0 0 0 0",
};

// Statuses entered, in order, as the register's process-wide hook reports them.
struct StatusLog {
  std::vector<GameState> seen;
  eng::Event<GameState>::Id id;
  StatusLog() { id = GameStateBase::ChangeState.Subscribe([this](GameState s) { seen.push_back(s); }); }
  ~StatusLog() { GameStateBase::ChangeState.Unsubscribe(id); }
  int Count(GameState s) const { return int(std::count(seen.begin(), seen.end(), s)); }
};

TEST(LevelStart, BuildsTheFieldFromTheLevelText) {
  Scenario s(LevelText(kSmallField));
  int createOver = 0;
  creatorBall::CreateOver.Subscribe([&] { ++createOver; });
  s.Frames(2);  // the builder's Start runs in the first frame after the scene load

  creatorBall& grid = s.grid();
  EXPECT_EQ(grid.maxRows, 70);
  EXPECT_EQ(grid.maxCols, 11);
  EXPECT_EQ(grid.squares.size(), std::size_t(71 * 11));  // rows 0..70
  EXPECT_EQ(createOver, 1);

  // One bubble per non-zero code, each bound to its own cell, coloured by its kind; the random
  // cells took a colour of the level.
  std::vector<Ball*> balls = s.FieldBalls();
  EXPECT_EQ(balls.size(), 20u);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 11; ++c) {
      const int code = LevelData::map[std::size_t(c + 11 * r)];
      Ball* b = s.BallAt(r, c);
      if (code == 0) {
        EXPECT_EQ(b, nullptr) << r << "," << c;
        continue;
      }
      ASSERT_NE(b, nullptr) << r << "," << c;
      EXPECT_EQ(b->square.get(), grid.GetSquare(r, c));
      ASSERT_NE(b->itemKind(), nullptr);
      if (code == 7) {
        EXPECT_TRUE(ContainsColor(LevelData::colorsDict, b->itemKind()->color));
      }
      EXPECT_NE(b->itemKind()->color, ItemColor::random);
      EXPECT_NE(b->object().name().find("ball"), std::string::npos);
    }
  EXPECT_EQ(s.BallAt(1, 1)->itemKind()->itemType, ItemTypes::Cub);
  EXPECT_TRUE(s.BallAt(1, 1)->isTarget);

  // Neighbours connected: (0, 1) touches (0, 0), (0, 2), (1, 0) and (1, 1).
  Ball* b01 = s.BallAt(0, 1);
  EXPECT_EQ(b01->nearBalls.size(), 4u);
  // Only row 0 keeps its contact boxes.
  EXPECT_TRUE(grid.GetSquare(0, 5)->ColliderEnabled());
  EXPECT_FALSE(grid.GetSquare(1, 5)->ColliderEnabled());

  // CreateOver was emptied: a handler attached now never runs, even after more scrolls.
  creatorBall::CreateOver.Subscribe([&] { ++createOver; });
  s.Frames(200);
  EXPECT_EQ(createOver, 1);
}

// Each field bubble's name ends in the number of bubbles tagged "Ball" once it is made: a
// rotation centre (tagged "centerball") repeats the number before it, the next one goes on.
TEST(LevelStart, FieldBubblesAreNumberedByTheTaggedBubbles) {
  Scenario s(LevelText({"1 2 3 26 1 2 0 0 0 0 0", "0 9 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 3"}));
  s.Frames(2);
  int tagged = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 11; ++c) {
      const int code = LevelData::map[std::size_t(c + 11 * r)];
      if (code == 0) continue;
      if (code != 26) ++tagged;
      Ball* b = s.BallAt(r, c);
      ASSERT_NE(b, nullptr) << r << "," << c;
      EXPECT_EQ(b->object().name(), "ball(Clone)" + std::to_string(tagged)) << r << "," << c;
    }
  EXPECT_EQ(tagged, 8);
  EXPECT_TRUE(s.BallAt(0, 3)->object().CompareTag("centerball"));
}

TEST(LevelStart, FirstScrollTurnsWaitForPopupIntoPrePlayBanner) {
  Scenario s(LevelText(kSmallField));
  StatusLog log;  // after the scenario: it starts a fresh process
  s.Frames(2);
  EXPECT_EQ(s.status(), GameState::WaitForPopup);
  EXPECT_TRUE(s.grid().firstMove);
  ASSERT_TRUE(s.RunUntil([&] { return log.Count(GameState::PrePlayBanner) > 0; }, 300));
  EXPECT_FALSE(s.grid().firstMove);
  EXPECT_FALSE(s.grid().levelMoving);
  ASSERT_GE(log.seen.size(), 2u);
  EXPECT_EQ(log.seen[0], GameState::WaitForPopup);
  EXPECT_EQ(log.seen[1], GameState::PrePlayBanner);
  EXPECT_EQ(log.Count(GameState::PrePlayBanner), 1);
}

TEST(LevelStart, AnUnreadableLevelBuildsNothingAndSaysWhy) {
  eng::LogCapture log;
  std::string text = LevelText(kSmallField);
  text.replace(text.find("LIMIT 0/20"), 10, "LIMIT 20");  // one field where two are needed
  Scenario s(text, Scenario::Options{.levelNumber = 7});
  s.Frames(200);
  creatorBall& grid = s.grid();
  EXPECT_NE(grid.loadError.find("7"), std::string::npos) << grid.loadError;
  EXPECT_NE(grid.loadError.find("line 3"), std::string::npos) << grid.loadError;
  EXPECT_TRUE(log.Contains(grid.loadError));
  EXPECT_TRUE(grid.squares.empty());
  EXPECT_TRUE(s.FieldBalls().empty());
  EXPECT_EQ(s.status(), GameState::WaitForPopup);  // play never starts on a broken field
  eng::Object* panel = s.world().Find("LevelError");
  ASSERT_NE(panel, nullptr) << "the message panel is shown (active)";
  auto* message = panel->GetComponentInChildren<eng::Text>();
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->text.find(grid.loadError), std::string::npos);
  // Nothing of play starts either: no stars from the empty thresholds.
  EXPECT_EQ(s.stars(), 0);
}

struct ScrollCase {
  const char* name;
  int lowestRow;        // lowest row holding bubbles
  float shiftBefore;    // moves "-Meshes" by this before the first scroll looks
  float expectMove;     // how far the first scroll moves the field
  bool expectNewRow;
};

class FirstScroll : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(FirstScroll, MovesTheFieldAsTheRuleSays) {
  const ScrollCase& c = GetParam();
  std::vector<std::string> rows(std::size_t(c.lowestRow + 1), "0 0 0 0 0 0 0 0 0 0 0");
  rows[0] = "1 2 3 1 2 3 1 2 3 1 2";
  rows[std::size_t(c.lowestRow)] = "0 0 0 0 0 1 0 0 0 0 0";
  Scenario s(LevelText(rows));
  StatusLog log;
  s.Frames(2);  // built; the scroll run waits 0.1 s before it looks
  eng::Object* meshes = s.world().Find("-Meshes");
  ASSERT_NE(meshes, nullptr);
  eng::Vec3 start = meshes->transform().position();
  start.y += c.shiftBefore;
  meshes->transform().SetPosition(start);

  ASSERT_TRUE(s.RunUntil([&] { return log.Count(GameState::PrePlayBanner) > 0; }, 300));
  EXPECT_NEAR(meshes->transform().position().y - start.y, c.expectMove, 1e-4f);
  EXPECT_EQ(s.grid().lastRow, c.expectNewRow ? 71 : 70);
  EXPECT_EQ(s.grid().squares.size(), std::size_t((c.expectNewRow ? 72 : 71) * 11));
  if (c.expectNewRow) {  // the added row lines up under row 70, odd rows shifted
    Square* added = s.grid().squares.back().get();
    Square* above = s.grid().squares[std::size_t(70 * 11 + 10)].get();
    EXPECT_EQ(added->row, 71);
    EXPECT_NEAR(above->transform().position().y - added->transform().position().y, 0.58f, 1e-4f);
    EXPECT_NEAR(added->transform().position().x - above->transform().position().x, 0.33f, 1e-4f);
  }
}

// Row r sits at 5.2 - 0.58 r inside "-Meshes"; the top border at 5.65.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstScroll,
    ::testing::Values(
        // lowest at 5.2 - 0.58 * 12 - 0.24 = -2.0: up by 2.2 and one more row of cells
        ScrollCase{"LowestAtMinus2", 12, -0.24f, 2.2f, true},
        // all bubbles above -0.3 and the top border at 4.95: nothing moves
        ScrollCase{"TopBorderLowAndFieldHigh", 3, -0.7f, 0.f, false},
        // lowest at 5.2 - 0.58 * 8 = 0.56 with the top border high: down to 0.2, until the top
        // border reaches 6.0 (it starts at 5.65, so the run stops after its first frame)
        ScrollCase{"SmallFieldStaysUnderTheTopBorder", 8, 0.f, -0.36f * (1 / 60.f) / (0.5f + (1 / 60.f) / 1.5f), false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cub::test
