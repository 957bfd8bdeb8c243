// The lab's chart is a real picture of the asked size with the bars where the numbers say, and
// a careless bot (lower skill) wins a hard fixture level no more often than the full bot over the
// same seeds.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <filesystem>

#include "level_files.h"
#include "level_plot.h"
#include "level_stats.h"
#include "run_pool.h"
#include "star_thresholds.h"

namespace {
namespace fs = std::filesystem;

lab::LevelStats Level(const std::string& name, double one, double two, double three) {
  lab::LevelStats s;
  s.level = name;
  s.runs = 10;
  s.starShare[1] = one, s.starShare[2] = two, s.starShare[3] = three;
  s.starShare[0] = 1 - one - two - three;
  s.winRate = one + two + three;
  s.difficulty = 100 * s.starShare[0];
  return s;
}

TEST(LabPlot, WritesAPngOfTheAskedSizeWithBarsWhereTheSharesAre) {
  const fs::path file = fs::path(testing::TempDir()) / "lab_plot_test.png";
  // Level 1 all three stars, level 2 all lost, level 3 all one star.
  const std::vector<lab::LevelStats> levels{Level("1", 0, 0, 1), Level("2", 0, 0, 0), Level("3", 1, 0, 0)};
  lab::PlotOptions o;
  o.width = 900, o.height = 500;
  std::string error;
  ASSERT_TRUE(lab::WritePlot(file, levels, o, error)) << error;
  SDL_Surface* raw = IMG_Load(file.string().c_str());
  ASSERT_NE(raw, nullptr) << "not a readable PNG";
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 900);
  EXPECT_EQ(s->h, 500);
  auto at = [&](float fx, float fy) {  // a point by share of the plot box (78..w-24, 64..h-104)
    const int x = int(78 + fx * (900 - 24 - 78)), y = int(64 + fy * (500 - 104 - 64));
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Inside each bar, away from the grid and the lines (win rate on top, difficulty below).
  const auto gold = at(1 / 6.f, 0.62f), lost = at(3 / 6.f, 0.38f), bronze = at(5 / 6.f, 0.38f);
  EXPECT_GT(gold[0], 200) << "three stars";
  EXPECT_GT(gold[1], 160);
  EXPECT_LT(gold[2], 100);
  EXPECT_GT(lost[0], 200) << "lost";
  EXPECT_GT(lost[2], 160);
  EXPECT_GT(bronze[0], 160) << "one star";
  EXPECT_LT(bronze[2], 120);
  SDL_FreeSurface(s);
  fs::remove(file);

  EXPECT_FALSE(lab::WritePlot(file, {}, o, error));
  EXPECT_FALSE(lab::WritePlot(fs::path(testing::TempDir()) / "no_such_folder" / "p.png", levels, o, error));
}

TEST(BotSkill, ACarelessBotWinsNoMoreOftenOverTheSameSeeds) {
  std::string error;
  auto levels = lab::ResolveLevels({(fs::path(CUBRESCUE_SOURCE_DIR) / "tests/tools/lab/skill/careless_loses.txt").string()}, error);
  ASSERT_TRUE(levels) << error;
  lab::PoolOptions o;
  o.game = CUBRESCUE_BINARY;
  o.runs = 6;
  o.jobs = 3;
  o.progress = false;
  auto wins = [&](double skill) {
    o.botSkill = skill;
    auto runs = lab::PlayLevels(*levels, o, error);
    EXPECT_TRUE(runs) << error;
    return runs ? lab::Summarise("fixture", runs->front(), skill).wins : -1;
  };
  const int full = wins(1), careless = wins(0.3);
  EXPECT_GE(full, 4) << "the full bot wins this level most of the time";
  EXPECT_LE(careless, full);
}

}  // namespace

namespace {

TEST(StarThresholds, FromTheWonRunsRoundedAndRisingAndWrittenIntoTheStarsLine) {
  std::vector<lab::RunResult> runs;
  for (int score : {1000, 1200, 1500, 2000, 2600}) {
    lab::RunResult r;
    r.won = true;
    r.score = score;
    runs.push_back(r);
  }
  runs.push_back({});  // a loss of score 0 counts for nothing
  const auto t = lab::ThresholdsFromRuns(runs, 30);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->one, 30);     // the least a win scores, whatever the runs scored
  EXPECT_EQ(t->two, 1500);   // the median win
  EXPECT_EQ(t->three, 2600); // the 90th percentile
  EXPECT_FALSE(lab::ThresholdsFromRuns({lab::RunResult{}}, 30));
  EXPECT_EQ(lab::FirstStarFromKinds(), 30) << "three plain bubbles of 10 points";
  // Equal scores still give rising thresholds.
  const auto same = lab::ThresholdsFromRuns({runs[0], runs[0]}, 30);
  ASSERT_TRUE(same);
  EXPECT_LT(same->one, same->two);
  EXPECT_LT(same->two, same->three);

  std::string error;
  const std::string crlf = "MODE 2\r\nLIMIT 0/20\r\nSTARS 1/2/3\r\n 1  2\r\n";
  EXPECT_EQ(*lab::WithStars(crlf, *t, error), "MODE 2\r\nLIMIT 0/20\r\nSTARS 30/1500/2600\r\n 1  2\r\n");
  EXPECT_FALSE(lab::WithStars("MODE 2\nSTARS2 1/2/3\n", *t, error)) << "STARS2 is not the key line";
}

}  // namespace
