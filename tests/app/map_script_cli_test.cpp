// The map from the outside, as a player drives it with --script: a drag scrolls the map (the
// last level's marker comes into reach only after dragging up to the far end), and a tap on
// level 1 plays it, a win leads back to the map, which keeps the level's stars.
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

class MapScriptCli : public ::testing::Test {
 protected:
  // Runs the program headless on a fresh data folder with a script; returns the exit code.
  int Run(const std::string& script, const std::string& extra = "") {
    ++runs;
    data = folder / ("data" + std::to_string(runs));
    std::ofstream(folder / "script.txt") << script;
    const std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless --data-dir " + data.string() + " --script " + (folder / "script.txt").string() +
                            " " + extra + " > " + (folder / "out.txt").string() + " 2> " + (folder / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    err = Read(folder / "err.txt");
    out = Read(folder / "out.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int Stored(const std::string& key) const {
    const auto j = nlohmann::json::parse(Read(data / "settings.json"), nullptr, false);
    if (j.is_discarded() || !j.contains(key)) return -1;
    return j[key]["value"].get<int>();
  }
  test::TempFolder folder;
  fs::path data;
  int runs = 0;
  std::string out, err;
};

TEST_F(MapScriptCli, DraggingUpTheMapBringsTheLastLevelIntoReach) {
  // Without a drag the last marker stays off the screen: the tap never finds it.
  EXPECT_EQ(Run("tap level:100\nquit\n"), 1);
  EXPECT_NE(err.find("script line 1: no button or tap target \"level:100\""), std::string::npos) << err;
  std::string drags;
  for (int i = 0; i < 20; ++i) drags += "drag 0.5 0.9 0.5 0.1\n";  // the map of 100 levels, to its top
  ASSERT_EQ(Run(drags + "wait 2\ntap level:100\nwait 0.5\nquit\n", "--report"), 0) << err;
  // Level 100 is locked: the tap opens nothing and the map stays.
  EXPECT_EQ(nlohmann::json::parse(out)["status"].get<std::string>(), "Map");
}

TEST_F(MapScriptCli, ALevelTappedOnTheMapIsPlayedAndTheWinIsKeptOnTheMap) {
  // Level 1 at seed 0 is won by these two shots (the bot's own).
  ASSERT_EQ(Run("tap level:1\ntap Play\nuntil Playing\nshoot -3.8 0.7\nshoot -3.8 5.9\nuntil WinProccess\ntap Next\nuntil Map\nwait 3\nquit\n",
                "--seed 0 --report"),
            0)
      << err;
  // Level 1 was the furthest open level: a second after the map has loaded, the start panel of
  // level 2 opens on it.
  EXPECT_EQ(nlohmann::json::parse(out)["status"].get<std::string>(), "PlayMenu");
  EXPECT_EQ(Stored("OpenLevel"), 2);
  EXPECT_GE(Stored("Level.001.StarsCount"), 1);
  EXPECT_EQ(Stored("Won"), 0) << "the map check used the win";
}

}  // namespace
