// The bot playing the whole game from the map (--autoplay without --level), on fresh data
// folders: five levels won one after the other with the report and the stored keys in
// agreement, a level it cannot win costing one life a try, a life back 2000 s later, and the
// same bytes from two identical runs.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "economy/date_text.h"
#include "economy/local_seconds.h"
#include "scenarios/program_run.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class WholeGameBot : public ::testing::Test {
 protected:
  // The stored settings of a data folder, by key.
  static json Settings(const fs::path& data) { return json::parse(test::ProgramRun::Read(data / "settings.json")); }
  static int StoredInt(const json& settings, const std::string& key, int absent = 0) {
    return settings.contains(key) ? settings[key]["value"].get<int>() : absent;
  }
  static std::string StarsKey(int level) {
    std::string n = std::to_string(level);
    return "Level." + std::string(3 - n.size(), '0') + n + ".StarsCount";
  }
  // Level 1 that the bot cannot win.
  fs::path UnwinnableLevelOne() {
    fs::path overlay = program.UnwinnableLevelOne();
    EXPECT_FALSE(overlay.empty()) << "level 1 no longer has the lines the fixture changes";
    return overlay;
  }
  test::ProgramRun program;
};

TEST_F(WholeGameBot, FiveLevelsFromTheMapAgreeWithTheStoredKeysAndRepeatExactly) {
  const fs::path data = program.folder / "data";
  ASSERT_EQ(program.Run("--autoplay --levels 5 --seed 4 --report --data-dir " + data.string()), 0) << program.err;
  const std::string first = program.out;
  const json report = json::parse(first);
  const json settings = Settings(data);

  ASSERT_EQ(report["levels"].size(), 5u);
  // The level fields at the top are the whole run's: sums over the levels, the last one played.
  std::map<std::string, int> sums;
  for (int i = 0; i < 5; ++i) {
    const json& level = report["levels"][i];
    EXPECT_EQ(level["level"].get<int>(), i + 1) << "the furthest open level each time";
    EXPECT_EQ(level["outcome"].get<std::string>(), "won");
    EXPECT_GE(level["stars"].get<int>(), 1);
    EXPECT_GT(level["shotsFired"].get<int>(), 0) << "level " << i + 1;
    EXPECT_GT(level["cubsTotal"].get<int>(), 0) << "level " << i + 1;
    EXPECT_EQ(level["cubsRescued"], level["cubsTotal"]) << "a won level frees every cub: level " << i + 1;
    for (const char* field : {"score", "stars", "movesLeft", "shotsFired", "cubsRescued", "cubsTotal"})
      sums[field] += level[field].get<int>();
    EXPECT_EQ(report["storedStars"][i].get<int>(), level["stars"].get<int>()) << "level " << i + 1;
    EXPECT_EQ(StoredInt(settings, StarsKey(i + 1)), level["stars"].get<int>()) << "level " << i + 1;
    EXPECT_EQ(StoredInt(settings, "Score" + std::to_string(i + 1)), level["score"].get<int>()) << "level " << i + 1;
  }
  for (const auto& [field, sum] : sums) EXPECT_EQ(report[field].get<int>(), sum) << field;
  EXPECT_EQ(report["level"].get<int>(), 5);
  EXPECT_EQ(StoredInt(settings, StarsKey(6)), 0);
  EXPECT_EQ(StoredInt(settings, "OpenLevel"), 5);
  EXPECT_EQ(report["endReason"].get<std::string>(), "played 5 levels");
  EXPECT_EQ(report["status"].get<std::string>(), "Map");
  EXPECT_EQ(report["lives"].get<int>(), 5) << "wins cost no life";
  EXPECT_EQ(StoredInt(settings, "Lifes"), 5);
  EXPECT_EQ(report["gems"].get<int>(), StoredInt(settings, "Gems"));
  for (const char* boost : {"ColorBallBoost", "AimBoost", "ExtraSwitchBallsBoost"})
    EXPECT_EQ(report["boosts"][boost].get<int>(), StoredInt(settings, boost)) << boost;

  // Each level sends its start (from the start panel's Play) and its win once, with its number.
  std::vector<std::string> levelEvents;
  std::ifstream events(data / "events.jsonl");
  for (std::string line; std::getline(events, line);) {
    const json e = json::parse(line, nullptr, false);
    if (e.is_discarded() || e.value("sdk", "") != "analytics" || e.value("call", "") != "trackEvent") continue;
    const std::string event = e.value("event", "");
    if (event == "GameStart" || event == "GameWin") levelEvents.push_back(event + " " + e["params"].value("level", ""));
  }
  std::vector<std::string> expected;
  for (int i = 1; i <= 5; ++i)
    for (const char* event : {"GameStart", "GameWin"}) expected.push_back(fmt::format("{} {}", event, i));
  EXPECT_EQ(levelEvents, expected);

  // The same run on another fresh folder prints the same bytes.
  ASSERT_EQ(program.Run("--autoplay --levels 5 --seed 4 --report --data-dir " + (program.folder / "again").string()), 0)
      << program.err;
  EXPECT_EQ(program.out, first);
}

// Levels whose last falling bubbles are caught after the win banner came (their points arrive
// late): the stored best is still the score the run ends with, and so are the stars.
TEST_F(WholeGameBot, AWonLevelStoresTheScoreAndStarsItEndsWith) {
  for (const auto& [level, seed] : {std::pair{25, 1}, std::pair{81, 1}, std::pair{64, 3}}) {
    const fs::path data = program.folder / fmt::format("level{}seed{}", level, seed);
    ASSERT_EQ(program.Run(fmt::format("--level {} --seed {} --autoplay --report --data-dir {}", level, seed, data.string())), 0)
        << program.err;
    const json report = json::parse(program.out);
    ASSERT_EQ(report["status"].get<std::string>(), "WinMenu") << "level " << level;
    const json settings = Settings(data);
    EXPECT_EQ(StoredInt(settings, "Score" + std::to_string(level)), report["score"].get<int>()) << "level " << level;
    EXPECT_EQ(StoredInt(settings, StarsKey(level)), report["stars"].get<int>()) << "level " << level;
  }
}

TEST_F(WholeGameBot, ALevelItCannotWinCostsOneLifeATryAndALifeComesBack2000SecondsLater) {
  const fs::path data = program.folder / "data", overlay = UnwinnableLevelOne();
  ASSERT_EQ(program.Run("--autoplay --levels 3 --report --now \"2026-12-24 10:00:00\" --assets-dir " + overlay.string() +
                        " --data-dir " + data.string()),
            0)
      << program.err;
  const json report = json::parse(program.out);
  ASSERT_EQ(report["levels"].size(), 3u);
  for (const json& level : report["levels"]) {
    EXPECT_EQ(level["level"].get<int>(), 1) << "level 2 never opened";
    EXPECT_EQ(level["outcome"].get<std::string>(), "lost");
    EXPECT_EQ(level["stars"].get<int>(), 0);
    EXPECT_EQ(level["movesLeft"].get<int>(), 0);
  }
  EXPECT_EQ(report["lives"].get<int>(), 2);
  EXPECT_EQ(report["storedStars"], json::array({0}));
  json settings = Settings(data);
  EXPECT_EQ(StoredInt(settings, "Lifes"), 2);

  // Started again 2000 s after the recorded exit: one life back (a full refill needs 3 x 960 s).
  const auto exit = cub::ParseDateTimeText(settings["DateOfExit"]["value"].get<std::string>());
  ASSERT_TRUE(exit) << settings["DateOfExit"];
  const cub::LocalDateTime t = cub::AddSeconds(*exit, 2000);
  const std::string later =
      fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
  ASSERT_EQ(program.Run("--frames 30 --report --now \"" + later + "\" --data-dir " + data.string()), 0) << program.err;
  EXPECT_EQ(json::parse(program.out)["lives"].get<int>(), 3);
  EXPECT_EQ(StoredInt(Settings(data), "Lifes"), 3);
}

TEST_F(WholeGameBot, WithNoLifeLeftTheRunEndsOnTheMap) {
  const fs::path data = program.folder / "data", overlay = UnwinnableLevelOne();
  ASSERT_EQ(program.Run("--autoplay --report --assets-dir " + overlay.string() + " --data-dir " + data.string()), 0)
      << program.err;
  const json report = json::parse(program.out);
  EXPECT_EQ(report["levels"].size(), 5u) << "five lives, five tries";
  EXPECT_EQ(report["lives"].get<int>(), 0);
  EXPECT_EQ(report["endReason"].get<std::string>(), "no life left to start a level");
}

TEST_F(WholeGameBot, WithBuyMovesItBuysWhileTheGemsLastThenDeclines) {
  const fs::path data = program.folder / "data", overlay = UnwinnableLevelOne();
  ASSERT_EQ(program.Run("--autoplay --buy-moves --levels 1 --report --assets-dir " + overlay.string() + " --data-dir " +
                        data.string()),
            0)
      << program.err;
  const json report = json::parse(program.out);
  ASSERT_EQ(report["levels"].size(), 1u);
  EXPECT_EQ(report["levels"][0]["outcome"].get<std::string>(), "lost");
  EXPECT_EQ(report["gems"].get<int>(), 0) << "20 gems buy the extra moves twice at 10";
  EXPECT_EQ(StoredInt(Settings(data), "Gems"), 0);
  EXPECT_EQ(report["shotsFired"].get<int>(), 4 + 2 * 5) << "the bought moves were played";
  EXPECT_EQ(report["levels"][0]["boughtMoves"].get<int>(), 10);
  EXPECT_EQ(report["lives"].get<int>(), 4);
}

}  // namespace
