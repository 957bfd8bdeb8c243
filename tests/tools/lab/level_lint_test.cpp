// The linter's text rules on small fixture levels, each made to break one rule, and the lab's
// whole command line on a real level (two seeded runs in game processes, twice, same table).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cctype>
#include <fstream>
#include <sstream>

#include "field/kinds_table.h"
#include "lab_main.h"
#include "level_files.h"
#include "level_lint.h"
#include "level_stats.h"

namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CUBRESCUE_SOURCE_DIR) / "tests/tools/lab/levels";

struct LintCase {
  const char* file;
  const char* rule;  // the one rule it breaks; "" for none
};

// "walled_in_cub.txt" -> "WalledInCub"
std::string CaseName(const testing::TestParamInfo<LintCase>& info) {
  std::string name;
  // Starts true so that the first letter is raised too; each underscore is dropped and sets it
  // again for the next letter.
  bool up = true;
  for (char c : fs::path(info.param.file).stem().string()) {
    if (c == '_') {
      up = true;
      continue;
    }
    // toupper is undefined for a negative value, which a plain char may hold, hence the cast.
    name += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
    up = false;
  }
  return name;
}

class LintFixture : public testing::TestWithParam<LintCase> {};

TEST_P(LintFixture, BreaksExactlyItsRule) {
  std::string error;
  const auto text = lab::ReadLevelFile(kFixtures / GetParam().file, error);
  ASSERT_TRUE(text) << error;
  cub::LevelDescription desc;
  const auto found = lab::LintText(GetParam().file, *text, cub::LevelEditorBase::items(), desc);
  if (std::string(GetParam().rule).empty()) {
    EXPECT_TRUE(found.empty()) << found.front().rule << ": " << found.front().message;
    return;
  }
  // Fatal, because the checks below index found[0]. The count also catches a fixture that breaks a
  // second rule.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rule, GetParam().rule) << found[0].message;
  EXPECT_EQ(found[0].level, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Levels, LintFixture,
                         testing::Values(LintCase{"good.txt", ""}, LintCase{"unreadable.txt", "read"},
                                         LintCase{"stars_unordered.txt", "stars"},
                                         LintCase{"third_star_unreachable.txt", "third star"},
                                         LintCase{"walled_in_cub.txt", "walled-in"},
                                         LintCase{"lamp_flag_bad.txt", "power-ups"}),
                         CaseName);

TEST(LevelLint, EveryShippedLevelPassesTheTextRules) {
  std::string error;
  const auto files = lab::LevelsInFolder(lab::ShippedLevelPath(1).parent_path(), error);
  ASSERT_TRUE(files) << error;
  // A floor on the count, so that a wrong or nearly empty folder does not pass for want of levels
  // to check.
  ASSERT_GE(files->size(), 20u);
  for (const auto& f : *files) {
    const auto text = lab::ReadLevelFile(f.path, error);
    ASSERT_TRUE(text) << f.name << ": " << error;
    cub::LevelDescription desc;
    for (const auto& finding : lab::LintText(f.name, *text, cub::LevelEditorBase::items(), desc))
      ADD_FAILURE() << finding.level << ": " << finding.rule << ": " << finding.message;
  }
}

// The map is one flat array with 11 cells a row, so row 1, column 1 is cell 1 x 11 + 1 = 12. Cells
// 0 to 2 lie in the row above it, 11 and 13 beside it, 23 and 24 below. Cell 22 is left unset and
// the cub still counts as walled in, so that cell opens no path to it.
TEST(LevelLint, WalledInCubIsFoundOnlyBehindStonesHeldByStones) {
  cub::LevelDescription desc;
  const auto& kinds = cub::LevelEditorBase::items();
  // A cub (code 9) in row 1, column 1, ringed by stones (code 8).
  for (int cell : {0, 1, 2, 11, 13, 23, 24}) desc.map[std::size_t(cell)] = 8;
  desc.map[12] = 9;
  EXPECT_EQ(lab::WalledInCubs(desc, kinds), std::vector<int>{12});
  // The same ring cut loose from the top row can fall away with what holds it: reachable.
  for (int cell : {0, 1, 2}) desc.map[std::size_t(cell)] = 1;
  // Cells 11, 13, 23 and 24 are still stones here; only the three above them changed.
  EXPECT_TRUE(lab::WalledInCubs(desc, kinds).empty());
  // A gap in the ring opens a path.
  for (int cell : {0, 1, 2}) desc.map[std::size_t(cell)] = 8;
  // The top stones are put back first, so the emptied cell 24 is the only difference from the
  // walled-in case.
  desc.map[24] = 0;
  EXPECT_TRUE(lab::WalledInCubs(desc, kinds).empty());
}

TEST(LevelLint, RunRulesNeedWinsAndAThirdStarNearTheBotsBest) {
  cub::LevelDescription desc;
  desc.limitAmount = 20;
  desc.star3 = 5000;
  auto run = [](bool won, int score) {
    lab::RunResult r;
    r.won = won;
    r.score = score;
    return r;
  };
  // One win in three (0.33) falls short of 0.6 and gives the moves finding; two in three (0.67),
  // in the call further down, gives none.
  const auto lost = lab::LintRuns("x", desc, {run(true, 100), run(false, 50), run(false, 50)}, 0.6);
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0].rule, "moves");
  EXPECT_FALSE(lost[0].warning);
  EXPECT_EQ(lost[1].rule, "third star");
  EXPECT_FALSE(lost[1].warning) << "5000 is far above the best run's 100: " << lost[1].message;
  // The best score is what counts for the third star: 6000 reaches 5000 although the other win
  // made only 100.
  EXPECT_TRUE(lab::LintRuns("x", desc, {run(true, 6000), run(true, 100), run(false, 0)}, 0.6).empty());
  // Just out of the runs' reach (5000 <= 1.5 x 3400) is a warning; beyond it a failure.
  const auto near = lab::LintRuns("x", desc, {run(true, 3400), run(true, 3000)}, 0.6);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_TRUE(near[0].warning) << near[0].message;
  // 1.5 x 3300 is 4950, just short of 5000, so the finding turns from a warning into a failure;
  // with 3400 the product was 5100.
  const auto beyond = lab::LintRuns("x", desc, {run(true, 3300), run(true, 3000)}, 0.6);
  ASSERT_EQ(beyond.size(), 1u);
  EXPECT_FALSE(beyond[0].warning) << beyond[0].message;
}

TEST(LevelStats, PercentilesSharesAndDifficulty) {
  std::vector<lab::RunResult> runs;
  // Runs 0 to 7 are won, 8 and 9 lost. Shots go from 10 to 19 and scores from 100 to 1000, so by
  // nearest rank the median is the 5th of 10 (14 shots) and the 90th percentile the 9th (18 shots,
  // score 900).
  for (int i = 0; i < 10; ++i) {
    lab::RunResult r;
    r.won = i < 8;
    r.stars = r.won ? 1 + i % 3 : 0;
    r.shotsFired = 10 + i;
    // For a win, shots fired plus moves left is (10 + i) + (10 - i) = 20, the budget behind the
    // difficulty checked below.
    r.movesLeft = r.won ? 10 - i : 0;
    r.score = 100 * (i + 1);
    r.cubsRescued = r.won ? 3 : 1;
    r.cubsTotal = 3;
    runs.push_back(r);
  }
  const auto s = lab::Summarise("7", runs);
  EXPECT_EQ(s.wins, 8);
  EXPECT_DOUBLE_EQ(s.winRate, 0.8);
  EXPECT_EQ(s.shotsMedian, 14);
  EXPECT_EQ(s.shotsP90, 18);
  EXPECT_EQ(s.movesLeftMedian, 6);  // wins only, 3..10: the 4th of 8 (nearest rank)
  EXPECT_DOUBLE_EQ(s.starShare[0], 0.2);
  EXPECT_DOUBLE_EQ(s.starShare[1] + s.starShare[2] + s.starShare[3], 0.8);
  EXPECT_EQ(s.scoreP10, 100);
  EXPECT_EQ(s.scoreP90, 900);
  // Lost runs count in this mean: (8 x 3 + 2 x 1) / 10.
  EXPECT_DOUBLE_EQ(s.cubsRescuedMean, 2.6);
  // Every won run had a budget of 20 moves; the median spent share over wins is 13/20.
  EXPECT_NEAR(s.difficulty, 100 * (0.5 * 0.2 + 0.5 * 13.0 / 20), 1e-9);
}

// Calls the lab in this process as its command line would. The program name goes in before any
// pointer is taken, since inserting moves the strings; args then owns the characters until LabMain
// returns.
int Lab(std::vector<std::string> args) {
  args.insert(args.begin(), "cubrescue-lab");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return lab::LabMain(int(argv.size()), argv.data());
}

// A file that cannot be opened gives an empty string, not an error, so a caller comparing two
// files also has to check what is in them.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LabCommand, SameSeedsGiveTheSameTableAndBadInputIsRefused) {
  const fs::path dir = testing::TempDir();
  const std::string a = (dir / "lab_a.csv").string(), b = (dir / "lab_b.csv").string();
  const std::vector<std::string> common{"2", (kFixtures / "good.txt").string(), "--runs", "2", "--jobs", "2",
                                        "--quiet", "--game", CUBRESCUE_BINARY, "--seed", "5"};
  auto with = [&](std::vector<std::string> extra) {
    auto args = common;
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  };
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int first = Lab(with({"--csv", a})), second = Lab(with({"--csv", b}));
  const int missing = Lab({"9999", "--game", CUBRESCUE_BINARY});
  const int badOption = Lab({"--runs", "x", "2"});
  const int noGame = Lab({"2", "--game", "/nonexistent/cubrescue"});
  // Both captures end before the first ASSERT, which could otherwise return with the output still
  // captured. The text holds the errors of all five calls.
  const std::string err = testing::internal::GetCapturedStderr();
  testing::internal::GetCapturedStdout();
  ASSERT_EQ(first, 0) << err;
  ASSERT_EQ(second, 0) << err;
  EXPECT_EQ(missing, 2);
  EXPECT_EQ(badOption, 2);
  EXPECT_EQ(noGame, 2);
  EXPECT_NE(err.find("level 9999: no such level"), std::string::npos) << err;
  const std::string csv = Slurp(a);
  EXPECT_EQ(csv, Slurp(b));
  std::istringstream lines(csv);
  std::string header, level2, good;
  std::getline(lines, header);
  std::getline(lines, level2);
  std::getline(lines, good);
  // rfind from position 0 matches only at the start of the line, so this tests a prefix.
  EXPECT_EQ(level2.rfind("2,2,", 0), 0u) << level2;  // level 2, two runs
  EXPECT_NE(good.find("good.txt"), std::string::npos) << good;
  // Reading a word skips white space, so a final newline is accepted but any further row is not.
  EXPECT_FALSE(lines >> header);  // two levels, nothing more
}

TEST(LabCommand, LintFailsALevelTheBotCannotWinInItsMoves) {
  const fs::path dir = fs::path(testing::TempDir()) / "lab_lint_moves";
  fs::create_directories(dir);
  std::string error;
  auto text = lab::ReadLevelFile(kFixtures / "good.txt", error);
  ASSERT_TRUE(text) << error;
  const auto at = text->find("LIMIT 0/25");
  // Stops the test if the fixture's limit has changed; the replace below relies on the 10
  // characters of "LIMIT 0/25".
  ASSERT_NE(at, std::string::npos);
  text->replace(at, 10, "LIMIT 0/2");
  // The temporary stream closes at the end of this statement, so the level is fully written before
  // the lab reads it.
  std::ofstream(dir / "too_few_moves.txt") << *text;
  testing::internal::CaptureStdout();
  const int code = Lab({"--lint", dir.string(), "--runs", "2", "--jobs", "2", "--quiet", "--game", CUBRESCUE_BINARY});
  const std::string out = testing::internal::GetCapturedStdout();
  // Code 1 means a level failed the lint, as opposed to the 2 returned for refused input.
  EXPECT_EQ(code, 1) << out;
  EXPECT_NE(out.find("too_few_moves.txt: moves: the bot won 0 of 2 runs with LIMIT 2"), std::string::npos) << out;
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(LabCommand, WriteThresholdsRewritesOnlyTheStarsLineFromTheRuns) {
  const fs::path dir = fs::path(testing::TempDir()) / "lab_thresholds";
  fs::create_directories(dir);
  const fs::path level = dir / "good.txt";
  // The lab rewrites the level in place, so it gets a copy and the fixture stays as it is.
  // Overwriting allows for a copy left behind when an ASSERT ended an earlier run before the
  // clean-up.
  fs::copy_file(kFixtures / "good.txt", level, fs::copy_options::overwrite_existing);
  const std::string before = Slurp(level);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = Lab({level.string(), "--runs", "2", "--jobs", "2", "--quiet", "--game", CUBRESCUE_BINARY,
                        "--write-thresholds"});
  const int refused = Lab({level.string(), "--skills", "0.5", "--write-thresholds", "--game", CUBRESCUE_BINARY});
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(code, 0) << err;
  EXPECT_EQ(refused, 2) << "thresholds come from the full bot";
  const std::string after = Slurp(level);
  std::istringstream a(before), b(after);
  std::string la, lb;
  int changed = 0;
  while (std::getline(a, la) && std::getline(b, lb)) {
    if (la == lb) continue;
    ++changed;
    int one = 0, two = 0, three = 0;
    // sscanf returns 3 only for a line that starts with STARS and three numbers, so a change to
    // another kind of line fails here.
    ASSERT_EQ(std::sscanf(lb.c_str(), "STARS %d/%d/%d", &one, &two, &three), 3) << lb;
    EXPECT_GT(one, 0);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
  }
  // A count of 0 fails as well, so the fixture's own STARS values must differ from those the two
  // runs produce.
  EXPECT_EQ(changed, 1) << after;
  fs::remove_all(dir);
}

}  // namespace
