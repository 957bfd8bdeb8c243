// Whole levels won with a boost or a lamp's power, played by the program headless from a
// script (`tap NAME` on the boost buttons and lamps), with the stock given through the stored
// keys of a prepared data folder. Each run must win and spend exactly one of its boost, as the
// report and the stored keys show.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/offline_configs.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// 901: one blue cub alone, which only a rainbow bubble (a pair is enough) pops in one shot.
// 902: a blue bubble beside a blue cub. 903: a red cub walled in by stones beside a block of
// fourteen reds (one red shot pops fifteen and fills the red lamp; its FIRE frees the cub).
const char* kLevels[][2] = {
    {"901", "0 0 0 0 0 9 0 0 0 0 0\n"},
    {"902", "0 0 0 0 1 9 0 0 0 0 0\n"},
    {"903", "11 8 0 0 0 0 3 3 3 3 3\n8 8 0 0 0 3 3 3 3 3 0\n0 0 0 0 0 3 3 3 3 0 0\n"},
};

struct BoostRun {
  const char* name;
  int level;
  const char* script;
  const char* spent;  // the stock key that goes down by one, or empty
};

const BoostRun kRuns[] = {
    {"Rainbow", 901, "until Playing\ntap ColorBallBoost\nshoot -0.17 4\nuntil WinProccess\nquit\n", "ColorBallBoost"},
    {"SuperAim", 902, "until Playing\ntap AimBoost\nshoot -0.17 4\nuntil WinProccess\nquit\n", "AimBoost"},
    {"BroaderVision", 902, "until Playing\ntap ExtraSwitchBallsBoost\nshoot -0.17 4\nuntil WinProccess\nquit\n",
     "ExtraSwitchBallsBoost"},
    {"FireLamp", 903,
     "until Playing\nshoot 1.0 3.0\nuntil Playing\nwait 0.5\ntap Lamp_FIRE\nshoot -3.2 3.0\nuntil WinProccess\nquit\n", ""},
};

const char* kStockKeys[] = {"ColorBallBoost", "AimBoost", "ExtraSwitchBallsBoost"};

class BoostRuns : public ::testing::TestWithParam<BoostRun> {
 protected:
  // Runs the program on a data folder holding 1 of each boost; returns the exit code.
  int Run(int level, const std::string& script, const std::string& extra = "") {
    const fs::path levels = folder / "overlay" / "Levels";
    fs::create_directories(levels);
    for (const auto& [number, rows] : kLevels) {
      std::ofstream(levels / (std::string(number) + ".txt"))
          << "MODE 2\nSIZE 11/70\nLIMIT 0/10\nCOLOR LIMIT 1\nSTARS 10/20/30\nPOWERUPS 1/0/0/0\n" << rows;
    }
    data = folder / "data";
    fs::create_directories(data);
    nlohmann::json settings = nlohmann::json::object();
    auto put = [&](const char* key, int v) { settings[key] = {{"type", "int"}, {"value", v}}; };
    put("Lauched", 1), put("Lifes", 5), put("Gems", 20);
    for (const char* key : kStockKeys) put(key, 1);
    std::ofstream(data / "settings.json") << settings.dump();
    std::ofstream(folder / "script.txt") << script;
    const std::string cmd = "env -u DISPLAY LANG=C SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless --report --seed 1 --level " + std::to_string(level) + " --data-dir " +
                            data.string() + " --assets-dir " + (folder / "overlay").string() + " --script " +
                            (folder / "script.txt").string() + " " + extra + " > " + (folder / "out.txt").string() +
                            " 2> " + (folder / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    out = test::ReadRaw(folder / "out.txt");
    err = test::ReadRaw(folder / "err.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  int Stock(const char* key) const {
    const auto settings = nlohmann::json::parse(test::ReadRaw(data / "settings.json"), nullptr, false);
    return settings.contains(key) ? settings[key]["value"].get<int>() : -1;
  }
  test::TempFolder folder;
  fs::path data;
  std::string out, err;
};

TEST_P(BoostRuns, WinsAndSpendsOneOfItsBoost) {
  const BoostRun& r = GetParam();
  ASSERT_EQ(Run(r.level, r.script), 0) << err;
  const auto report = nlohmann::json::parse(out);
  // The script is used up at the win: the run ends when the win panel has counted the score.
  EXPECT_EQ(report["status"].get<std::string>(), "WinMenu") << out;
  EXPECT_EQ(report["cubsRescued"].get<int>(), 1);
  for (const char* key : kStockKeys) {
    const int expected = std::string(r.spent) == key ? 0 : 1;
    EXPECT_EQ(report["boosts"][key].get<int>(), expected) << key << " in the report";
    EXPECT_EQ(Stock(key), expected) << key << " after the run, stored at the exit";
  }
}

INSTANTIATE_TEST_SUITE_P(EachBoostAndALamp, BoostRuns, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoostRuns, TheSameShotWithoutTheRainbowDoesNotWin) {
  EXPECT_EQ(Run(901, "until Playing\nshoot -0.17 4\nuntil WinProccess\n", "--frames 1200"), 1);
  EXPECT_EQ(nlohmann::json::parse(out)["status"].get<std::string>(), "Playing");
  EXPECT_EQ(Stock("ColorBallBoost"), 1);
}

}  // namespace
