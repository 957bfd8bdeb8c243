// A window started on a level goes back to the map when the level ends: a won level keeps its
// stars and the map opens the next one; a lost one stores nothing. Run as the real program on
// SDL's dummy video driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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
  // Runs a window (dummy driver) for `frames` fixed frames; returns what the game logged.
  std::string RunWindow(int level, int frames) {
    fs::path log = dir / "log.txt";
    std::string cmd = "env -u DISPLAY -u CUBRESCUE_QUIET SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " CUBRESCUE_BINARY
                      " --assets-dir " + (dir / "assets").string() + " --data-dir " + (dir / "data").string() +
                      " --level " + std::to_string(level) + " --frames " + std::to_string(frames) + " > /dev/null 2> " +
                      log.string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(log);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

TEST_P(LevelEndCli, TheLevelEndsOnTheMap) {
  const bool win = GetParam() == 1;
  // Won at once: no cub to rescue and the first star at 0 points. Lost at once: no moves.
  const std::string head = win ? "MODE 2\nSIZE 11/70\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 0/500/900\n"
                               : "MODE 2\nSIZE 11/70\nLIMIT 0/0\nCOLOR LIMIT 3\nSTARS 100/500/900\n";
  WriteLevel(7, head + Rows(win ? "1 1 2 2 3 3 1 1 2 2 3" : "1 1 2 2 3 3 1 1 2 2 9"));
  std::string log = RunWindow(7, 60 * 8);
  const auto won = log.find("Level 7 won with 1 stars");
  const auto map = log.find("currentState : Map");
  EXPECT_NE(map, std::string::npos) << log.substr(0, 2000);
  if (win) {
    EXPECT_NE(won, std::string::npos) << log.substr(0, 2000);
    EXPECT_LT(won, map);
  } else {
    EXPECT_EQ(won, std::string::npos) << log.substr(0, 2000);
  }
  std::ifstream settings(dir / "data" / "settings.json");
  const std::string stored{std::istreambuf_iterator<char>(settings), {}};
  EXPECT_EQ(stored.find("Level.007.StarsCount") != std::string::npos, win) << stored;
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LevelEndCli, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Win" : "Loss"; });

}  // namespace
