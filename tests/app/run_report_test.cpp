// The run report from the outside: `cubrescue --headless --level N --seed S --shots FILE
// --report` and `--autoplay` print one JSON object, the same bytes on every run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/offline_configs.h"
#include "app/report.h"

namespace cub {
namespace {
namespace fs = std::filesystem;

// The whole line is compared as text, not as parsed JSON, so a renamed key, a changed order or an
// added blank fails here even where the JSON would mean the same.
TEST(RunReport, FieldsInAFixedOrderOnOneLine) {
  RunReport r;
  r.level = 4;
  r.seed = 9;
  r.status = "OutOfMoves";
  r.score = 1234;
  r.stars = 1;
  r.movesLeft = 0;
  r.shotsFired = 25;
  r.cubsRescued = 2;
  r.cubsTotal = 3;
  r.bubblesLeft = 17;
  r.colorsInGame = {"RED", "BLUE"};
  r.frames = 4567;
  // Three decimals are kept and rounded: 76.116666666 has to come out as 76.117.
  r.simulatedSeconds = 76.116666666;
  r.lang = "cn";
  r.lives = 4;
  r.gems = 15;
  r.colorBallBoost = 1;
  r.aimBoost = 2;
  r.extraSwitchBallsBoost = 3;
  // The closing brace is left off on purpose: the short report is this text plus "}", while the
  // longer one goes on after the boosts with more keys.
  const std::string single =
      R"({"level":4,"seed":9,"status":"OutOfMoves","score":1234,"stars":1,"movesLeft":0,"shotsFired":25,)"
      R"("cubsRescued":2,"cubsTotal":3,"bubblesLeft":17,"colorsInGame":["RED","BLUE"],"frames":4567,)"
      R"("simulatedSeconds":76.117,"lang":"cn","lives":4,"gems":15,)"
      R"("boosts":{"ColorBallBoost":1,"AimBoost":2,"ExtraSwitchBallsBoost":3})";
  // With levels, storedStars and endReason still unset, none of the three keys may appear, not
  // even as an empty list.
  EXPECT_EQ(RunReportJson(r), single + "}");

  // A run over several levels adds them, the stored stars and why it ended.
  r.levels = {{.level = 1, .outcome = "won", .score = 900, .stars = 2, .movesLeft = 7, .shotsFired = 12,
               .cubsRescued = 3, .cubsTotal = 3, .videoMoves = 5},
              {.level = 2, .outcome = "lost", .score = 300, .shotsFired = 20, .cubsRescued = 1, .cubsTotal = 4,
               .boughtMoves = 10}};
  r.storedStars = {2, 0};
  r.endReason = "played 2 levels";
  // Fields left out of an entry above are still printed, as 0: the lost level 2 shows stars,
  // movesLeft and videoMoves that way, and level 1 shows boughtMoves.
  EXPECT_EQ(RunReportJson(r), single + R"(,"levels":[{"level":1,"outcome":"won","score":900,"stars":2,"movesLeft":7,"shotsFired":12,"cubsRescued":3,)"
                                       R"("cubsTotal":3,"videoMoves":5,"boughtMoves":0},)"
                                       R"({"level":2,"outcome":"lost","score":300,"stars":0,"movesLeft":0,"shotsFired":20,"cubsRescued":1,)"
                                       R"("cubsTotal":4,"videoMoves":0,"boughtMoves":10}],)"
                                       R"("storedStars":[2,0],"endReason":"played 2 levels"})");
}

// The folder name holds the process id, so test processes running side by side don't share files.
// Tests in one process do get the same name, one after the other, which works because TearDown
// removes the folder each time.
class RunReportCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_report_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs cubrescue with its own data folder; returns stdout, or "" when the exit code is not 0.
  std::string Run(const std::string& args, int run) {
    // The run number names both the output and the data folder. Two runs in one test therefore
    // need different numbers, or the second would start from what the first one saved.
    fs::path out = dir / ("out" + std::to_string(run) + ".txt");
    fs::path data = dir / ("data" + std::to_string(run));
    std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                      + test::OfflineAssetsOption() + " --data-dir " +
                      data.string() + " " + args + " > " + out.string() + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. A program
    // ended by a signal also counts as failed and gives "".
    if (!WIFEXITED(rc) || WEXITSTATUS(rc) != 0) return "";
    std::ifstream in(out);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_F(RunReportCli, ScriptedRunsPrintTheSameBytesTwice) {
  fs::path shots = dir / "shots.txt";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the program reads it.
  std::ofstream(shots) << "0.5 3\n-1 4\nswap\n2.5 5\n-3.8 -1\n3.8 0\n0 5.5\n";
  const std::string args = "--headless --level 2 --seed 5 --shots " + shots.string() + " --report";
  std::string a = Run(args, 1);
  std::string b = Run(args, 2);
  // Two failed runs would both give "" and compare equal, so this has to be checked first.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  auto j = nlohmann::json::parse(a);
  EXPECT_EQ(j["level"].get<int>(), 2);
  EXPECT_EQ(j["seed"].get<int>(), 5);
  EXPECT_EQ(j["shotsFired"].get<int>(), 6) << "six aim points, one swap";
  // The level starts with 25 moves and the six shots leave 19: the swap costs none.
  EXPECT_EQ(j["movesLeft"].get<int>(), 25 - 6);
  EXPECT_EQ(j["status"].get<std::string>(), "Playing") << "the script ran out first";
  EXPECT_GT(j["frames"].get<int>(), 0);
}

TEST_F(RunReportCli, BotRunsEndTheLevelAndRepeat) {
  const std::string args = "--headless --level 1 --seed 2 --autoplay --report";
  std::string a = Run(args, 1);
  std::string b = Run(args, 2);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  auto j = nlohmann::json::parse(a);
  std::string status = j["status"].get<std::string>();
  // A run of one level ends at its panels: the counted win panel, or the failure panel after
  // the bot declined the continue offer.
  EXPECT_TRUE(status == "WinMenu" || status == "GameOver") << status;
}

// The folder is new for this test and nothing writes missing.txt, so the program must end with an
// exit code other than 0, which Run turns into "".
TEST_F(RunReportCli, UnreadableShotsFileFails) {
  EXPECT_EQ(Run("--headless --level 1 --shots " + (dir / "missing.txt").string() + " --report", 1), "");
}

}  // namespace
}  // namespace cub
