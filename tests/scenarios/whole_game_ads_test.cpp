// The whole game from the map with the stand-in ads (--autoplay --ads MODE) on a level 1 that
// the bot cannot win: with videos filling, the bot watches one for the continue offer's extra
// moves (the report counts them) and one for the start panel's gift box, which opens; with no
// fill it gets the no-video notice both times, declines, and the gift stays shut.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "scenarios/program_run.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class WholeGameAds : public ::testing::Test {
 protected:
  // Level 1 with four moves and a first star out of reach.
  fs::path UnwinnableLevelOne() {
    const fs::path overlay = program.folder / "hard";
    fs::create_directories(overlay / "Levels");
    std::string text = test::ProgramRun::Read(fs::path(CUBRESCUE_SOURCE_DIR) / "assets/Levels/1.txt");
    for (auto [from, to] : {std::pair<std::string, std::string>{"LIMIT 0/25", "LIMIT 0/4"},
                            {"STARS 150/3600/7200", "STARS 90000/95000/99000"}}) {
      const auto at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    std::ofstream(overlay / "Levels/1.txt") << text;
    return overlay;
  }
  json Play(const std::string& mode) {
    const fs::path data = program.folder / ("data-" + mode);
    const int rc = program.Run("--autoplay --levels 2 --seed 4 --report --ads " + mode + " --assets-dir " +
                               UnwinnableLevelOne().string() + " --data-dir " + data.string());
    EXPECT_EQ(rc, 0) << program.err;
    events = test::ProgramRun::Read(data / "events.jsonl");
    return json::parse(program.out, nullptr, false);
  }
  // Tracked events (the analytics stand-in's lines) with this name and parameter text.
  int Tracked(const std::string& name, const std::string& params) const {
    std::istringstream in(events);
    int n = 0;
    for (std::string line; std::getline(in, line);)
      n += line.find("\"sdk\":\"analytics\"") != std::string::npos && line.find("\"event\":\"" + name + "\"") != std::string::npos &&
           line.find(params) != std::string::npos;
    return n;
  }
  static int Boosts(const json& r) {
    int n = 0;
    for (const auto& [name, count] : r["boosts"].items()) n += count.get<int>();
    return n;
  }
  test::ProgramRun program;
  std::string events;
};

TEST_F(WholeGameAds, WithVideosTheBotContinuesByVideoAndOpensTheGift) {
  const json r = Play("fill");
  ASSERT_TRUE(r.is_object()) << program.out;
  ASSERT_EQ(r["levels"].size(), 2u);
  for (const json& level : r["levels"]) {
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["outcome"], "lost");
    EXPECT_EQ(level["videoMoves"], 5) << "one continue by video a level, the offer's five moves";
    EXPECT_EQ(level["boughtMoves"], 0);
  }
  EXPECT_EQ(Tracked("IronSource_RewardVideoOpened", "\"position\":\"LoseContinue\""), 2);
  EXPECT_EQ(Tracked("IronSource_RewardVideoOpened", "\"position\":\"OpenGift\""), 1) << "the gift opens once, then it is gone";
  EXPECT_TRUE(r["gems"].get<int>() > 20 || Boosts(r) > 0) << "the gift's prize: gems or a boost";
  EXPECT_EQ(r["lives"], 3);
}

TEST_F(WholeGameAds, WithoutVideosTheBotGetsTheNoticeAndTheGiftStaysShut) {
  const json r = Play("nofill");
  ASSERT_TRUE(r.is_object()) << program.out;
  ASSERT_EQ(r["levels"].size(), 2u);
  for (const json& level : r["levels"]) {
    EXPECT_EQ(level["outcome"], "lost");
    EXPECT_EQ(level["videoMoves"], 0);
  }
  // Asked four times (a gift and an offer on each try), refused each time: the no-video notice.
  EXPECT_EQ(Tracked("CanShowReward", "\"canShow\":\"False\""), 4);
  EXPECT_EQ(Tracked("IronSource_RewardVideoOpened", ""), 0);
  EXPECT_EQ(r["gems"], 20);
  EXPECT_EQ(Boosts(r), 0);
}

}  // namespace
