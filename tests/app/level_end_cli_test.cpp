// A window started on a level ends it in the level's panels, tapped as a player taps them: a
// won level counts its score on the win panel, keeps its stars and best score, and "Next" goes
// back to the map with the life it gave back spent again; a lost one offers extra moves, and
// declining them (the offer's close button) shows the failure panel, which spends a life and
// whose "Continue" goes back to the map. Run as the real program on SDL's dummy video driver.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

std::string Rows(const std::string& top) {
  std::string s = top + "\n";
  for (int r = 1; r < 70; ++r) s += "0 0 0 0 0 0 0 0 0 0 0\n";
  return s;
}

class LevelEndCli : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_level_end_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
    fs::create_directories(dir / "assets" / "Levels");
  }
  void TearDown() override { fs::remove_all(dir); }
  void WriteLevel(int n, const std::string& text) { std::ofstream(dir / "assets" / "Levels" / (std::to_string(n) + ".txt")) << text; }
  // Runs a window (dummy driver) on the level with a script; returns the exit code, keeps the log.
  int RunWindow(int level, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = "env -u DISPLAY -u CUBRESCUE_QUIET SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --assets-dir " + (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                            " --level " + std::to_string(level) + " --script " + (dir / "script.txt").string() +
                            " --frames 3600 > /dev/null 2> " + (dir / "log.txt").string();
    const int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "log.txt");
    log = {std::istreambuf_iterator<char>(in), {}};
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int Stored(const std::string& key) const {
    std::ifstream in(dir / "data" / "settings.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_discarded() || !j.contains(key) ? -1 : j[key]["value"].get<int>();
  }
  fs::path dir;
  std::string log;
};

TEST_P(LevelEndCli, TheLevelEndsInItsPanelsAndTheirButtonsLeadToTheMap) {
  const bool win = GetParam() == 1;
  // Won at once with 3 moves left: no cub to rescue, the first star at 0 points. Lost at once:
  // no moves.
  const std::string head = win ? "MODE 2\nSIZE 11/70\nLIMIT 0/3\nCOLOR LIMIT 3\nSTARS 0/500/900\n"
                               : "MODE 2\nSIZE 11/70\nLIMIT 0/0\nCOLOR LIMIT 3\nSTARS 100/500/900\n";
  WriteLevel(7, head + Rows(win ? "1 1 2 2 3 3 1 1 2 2 3" : "1 1 2 2 3 3 1 1 2 2 9"));
  const std::string script = win ? "until WinMenu\nwait 1\ntap Next\nuntil Map\nquit\n"
                                 : "until PreFailed\nwait 0.5\ntap Close\nuntil GameOver\nwait 0.5\ntap Continue\nuntil Map\nquit\n";
  ASSERT_EQ(RunWindow(7, script), 0) << log.substr(0, 3000);
  EXPECT_NE(log.find("currentState : Map"), std::string::npos);
  if (win) {
    // Three bonus pushes of 500 points; the stars follow the score.
    EXPECT_NE(log.find("Level 7 won with 3 stars and "), std::string::npos) << log.substr(0, 3000);
    EXPECT_EQ(Stored("Level.007.StarsCount"), 3);
    EXPECT_GE(Stored("Score7"), 1500);
    EXPECT_EQ(Stored("Lifes"), 5) << "a won level costs no life";
  } else {
    EXPECT_NE(log.find("trackEvent:GameOver"), std::string::npos);
    EXPECT_EQ(Stored("Level.007.StarsCount"), -1);
    EXPECT_EQ(Stored("Lifes"), 4) << "the failure panel spent one";
  }
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LevelEndCli, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Win" : "Loss"; });

}  // namespace

namespace {

struct VideoCase {
  const char* mode;   // --ads
  const char* after;  // the script after the tap on FreeMoves
  const char* status;
  int movesLeft;
};

class VideoForMoves : public ::testing::TestWithParam<VideoCase> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_video_moves_" + std::to_string(::getpid()) + "_" + GetParam().mode);
    fs::create_directories(dir / "assets" / "Levels");
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

// The continue offer's video through the stand-in ad SDK: watched to its end it adds the moves;
// closed early it grants nothing and the offer stays; with no video the small notice shows.
TEST_P(VideoForMoves, OnlyAVideoWatchedToItsEndAddsTheMoves) {
  const VideoCase c = GetParam();
  std::ofstream(dir / "assets" / "Levels" / "7.txt")
      << "MODE 2\nSIZE 11/70\nLIMIT 0/0\nCOLOR LIMIT 3\nSTARS 100/500/900\n" + Rows("1 1 2 2 3 3 1 1 2 2 9");
  std::ofstream(dir / "script.txt") << "until PreFailed\nwait 1\ntap FreeMoves\n" << c.after;
  const std::string cmd = "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                          + test::OfflineAssetsOption() +
                          " --headless --report --assets-dir " + (dir / "assets").string() + " --data-dir " +
                          (dir / "data").string() + " --level 7 --seed 1 --ads " + c.mode + " --script " +
                          (dir / "script.txt").string() + " > " + (dir / "out.txt").string() + " 2> " +
                          (dir / "err.txt").string();
  const int rc = std::system(cmd.c_str());
  std::ifstream out(dir / "out.txt"), err(dir / "err.txt");
  const std::string report{std::istreambuf_iterator<char>(out), {}}, log{std::istreambuf_iterator<char>(err), {}};
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << log;
  const auto j = nlohmann::json::parse(report);
  EXPECT_EQ(j["status"].get<std::string>(), c.status);
  EXPECT_EQ(j["movesLeft"].get<int>(), c.movesLeft);
}

INSTANTIATE_TEST_SUITE_P(AdModes, VideoForMoves,
                         ::testing::Values(VideoCase{"fill", "wait 12\n", "Playing", 5},
                                           VideoCase{"early-close", "wait 12\n", "PreFailed", 0},
                                           // The notice's OK shows, or the tap fails the run.
                                           VideoCase{"nofill", "wait 0.5\ntap OK\n", "PreFailed", 0}),
                         [](const ::testing::TestParamInfo<VideoCase>& i) {
                           std::string n = i.param.mode;
                           std::erase(n, '-');
                           return n;
                         });

}  // namespace
