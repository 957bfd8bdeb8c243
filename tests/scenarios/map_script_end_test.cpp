// A script played from the map that is used up ends the run at the next moment the game waits
// for the player, and the report says which: a start panel that has opened, a level waiting for
// its next shot, the continue offer, a win panel that has counted its score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "scenarios/program_run.h"

namespace {
namespace fs = std::filesystem;

struct Case {
  const char* name;
  const char* script;
  bool unwinnable;  // level 1 with four moves and a first star out of reach
  const char* status;
  int shots;
};



class MapScriptEnd : public ::testing::TestWithParam<Case> {};

TEST_P(MapScriptEnd, TheRunEndsWhereTheGameWaitsForThePlayer) {
  const Case& c = GetParam();
  test::ProgramRun program;
  const fs::path script = program.folder / "script.txt";
  std::ofstream(script) << c.script;
  std::string args = "--report --seed 0 --data-dir " + (program.folder / "data").string() + " --script " + script.string();
  if (c.unwinnable) {
    const fs::path overlay = program.UnwinnableLevelOne();
    ASSERT_FALSE(overlay.empty()) << "level 1 no longer has the lines the fixture changes";
    args += " --assets-dir " + overlay.string();
  }
  ASSERT_EQ(program.Run(args), 0) << program.err;
  const auto report = nlohmann::json::parse(program.out);
  EXPECT_EQ(report["status"].get<std::string>(), c.status);
  EXPECT_EQ(report["shotsFired"].get<int>(), c.shots);
  EXPECT_LT(report["simulatedSeconds"].get<double>(), 60.0) << "it did not wait out the run's bound";
}

const Case kCases[] = {
    {"OnTheStartPanel", "tap level:1\n", false, "PlayMenu", 0},
    {"BetweenTwoShots", "tap level:1\ntap Play\nuntil Playing\nshoot -2.2 4\n", false, "Playing", 1},
    {"AtTheContinueOffer",
     "tap level:1\ntap Play\nuntil Playing\nshoot -2.2 4\nshoot -1.2 4\nshoot 0.2 4\nshoot 1.2 4\n", true, "PreFailed", 4},
    {"AtTheCountedWinPanel",
     "tap level:1\ntap Play\nuntil Playing\n"
     "shoot -2.05 4\nshoot -1.05 4\nshoot 0.35 4\nshoot 1.35 4\nshoot 2.35 4\nshoot 3.35 4\nshoot -3.05 4\n",
     false, "WinMenu", 7},
};

INSTANTIATE_TEST_SUITE_P(Scripts, MapScriptEnd, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
