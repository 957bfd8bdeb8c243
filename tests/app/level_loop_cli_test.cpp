// A windowed game without the map keeps going: after a won level the next one starts, after a
// lost one the same level again. Run as the real program on SDL's dummy video driver.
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

class LevelLoopCli : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_loop_" + std::to_string(::getpid()) + "_" + std::to_string(GetParam()));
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

TEST_P(LevelLoopCli, WonLevelLeadsToTheNextAndALostOneIsPlayedAgain) {
  const bool win = GetParam() == 1;
  // Won at once: no cub to rescue and the first star at 0 points. Lost at once: no moves.
  const std::string head = win ? "MODE 2\nSIZE 11/70\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 0/500/900\n"
                               : "MODE 2\nSIZE 11/70\nLIMIT 0/0\nCOLOR LIMIT 3\nSTARS 100/500/900\n";
  WriteLevel(7, head + Rows(win ? "1 1 2 2 3 3 1 1 2 2 3" : "1 1 2 2 3 3 1 1 2 2 9"));
  WriteLevel(8, "MODE 2\nSIZE 11/70\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 100/500/900\n" + Rows("1 1 2 2 3 3 1 1 2 2 9"));
  std::string log = RunWindow(7, 60 * 8);
  if (win) {
    EXPECT_NE(log.find("Level 7 won: starting level 8"), std::string::npos) << log.substr(0, 2000);
  } else {
    EXPECT_NE(log.find("Level 7 lost: starting level 7"), std::string::npos) << log.substr(0, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, LevelLoopCli, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& i) { return i.param == 1 ? "Win" : "Loss"; });

}  // namespace
