// A whole game driven by a script, the way a player goes through it: the map's first marker,
// level 1 played to its win with seven shots, the win panel's Next, back on the map with the star stored and level 2
// open, a picture of the map. It repeats byte for byte; a shot that no level takes fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/offline_configs.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

const char* kLevelOneWon =
    "tap level:1\n"
    "tap Play\n"
    "until Playing\n"
    "shoot -2.05 4\nshoot -1.05 4\nshoot 0.35 4\nshoot 1.35 4\nshoot 2.35 4\nshoot 3.35 4\nshoot -3.05 4\n"
    "tap Next       # the win panel's way back to the map\n"
    "until Map\n"
    "wait 1.5\n";

class ScriptedWholeGame : public ::testing::Test {
 protected:
  // Runs the program headless on a fresh data folder; returns the exit code.
  int Run(const std::string& name, const std::string& script) {
    std::ofstream(folder / (name + ".txt")) << script;
    data = folder / ("data-" + name);
    const std::string cmd = "env -u DISPLAY LANG=C SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless --report --data-dir " + data.string() + " --script " +
                            (folder / (name + ".txt")).string() + " > " + (folder / "out.txt").string() + " 2> " +
                            (folder / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    out = Read(folder / "out.txt");
    err = Read(folder / "err.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test::TempFolder folder;
  fs::path data;
  std::string out, err;
};

TEST_F(ScriptedWholeGame, MapLevelOneWonAndBackOnTheMapTwiceTheSame) {
  const fs::path a = folder / "a.png", b = folder / "b.png";
  ASSERT_EQ(Run("a", std::string(kLevelOneWon) + "screenshot " + a.string() + "\nquit\n"), 0) << err;
  const auto report = nlohmann::json::parse(out);
  // The won level was the furthest open one: the next level's start panel is on the map.
  EXPECT_EQ(report["status"].get<std::string>(), "PlayMenu");
  EXPECT_EQ(report["shotsFired"].get<int>(), 7);
  EXPECT_EQ(report["cubsRescued"].get<int>(), 2);
  const auto settings = nlohmann::json::parse(Read(data / "settings.json"));
  EXPECT_GE(settings["Level.001.StarsCount"]["value"].get<int>(), 1) << "the win stored its stars";

  const std::string first = out;
  ASSERT_EQ(Run("b", std::string(kLevelOneWon) + "screenshot " + b.string() + "\nquit\n"), 0) << err;
  EXPECT_EQ(out, first);
  const std::string pa = Read(a), pb = Read(b);
  ASSERT_GT(pa.size(), 10000u);
  EXPECT_TRUE(pa == pb) << "the map pictures differ";
}

TEST_F(ScriptedWholeGame, AShotNoLevelTakesFailsWithItsLineInsteadOfWaitingForEver) {
  EXPECT_EQ(Run("late", std::string(kLevelOneWon) + "shoot 0 4\n"), 1);
  EXPECT_NE(err.find("script line 14: no level to shoot in within 10 s"), std::string::npos) << err;
  EXPECT_LT(nlohmann::json::parse(out)["simulatedSeconds"].get<double>(), 60.0);
}

}  // namespace
