/*
 * Checks the typed key objects of cub::keys against the settings store: what a key reads when
 * nothing usable is stored, how level numbers become key names, and that Set lands under that
 * name. The last test needs no store; it reads the source tree under CUBRESCUE_SOURCE_DIR line by
 * line and lists the calls that pass a literal key.
 */
#include "economy/stored_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "economy_fixture.h"

namespace {

using test::EconomyTest;
namespace keys = cub::keys;

TEST_F(EconomyTest, EveryKeyReadsItsAbsentValueWhenMissingOrWrittenWithAnotherType) {
  struct IntCase { std::string_view name; int got; int absent; };
  // A lambda, so that each call reads the store afresh: first with nothing stored, later with text
  // under the same names. OpenLevel appears twice because two keys share that stored name and
  // differ in their absent value, 1 and 0.
  auto ints = [] {
    return std::vector<IntCase>{
        {"Lauched", keys::Lauched.Get(), 0},       {"Lifes", keys::Lifes.Get(), 0},
        {"Gems", keys::Gems.Get(), 0},             {"Sound", keys::Sound.Get(), 0},
        {"noSound", keys::noSound.Get(), 0},       {"OpenLevel", keys::OpenLevel.Get(), 1},
        {"OpenLevel", keys::OpenLevelOrZero.Get(), 0}, {"LastLevel", keys::LastLevel.Get(), 0},
        {"Won", keys::Won.Get(), 0},               {"LuckTable", keys::LuckTable.Get(), 3},
        {"GemsVideo", keys::GemsVideo.Get(), 5},   {"Level.007.StarsCount", keys::LevelStarsCount(7).Get(), 0},
        {"Score7", keys::Score(7).Get(), 0},       {"AimBoost", keys::AimBoost.Get(4), 4},
        {"ExtraSwitchBallsBoost", keys::ExtraSwitchBallsBoost.Get(2), 2},
        {"ColorBallBoost", keys::ColorBallBoost.Get(9), 9},
    };
  };
  for (const auto& c : ints()) EXPECT_EQ(c.got, c.absent) << c.name << " absent";
  EXPECT_EQ(keys::RestLifeTimer.Get(), 0.f);
  EXPECT_EQ(keys::Music.Get(), 0.f);
  EXPECT_EQ(keys::DateOfExit.Get(), "");
  EXPECT_EQ(keys::CheckTime.Get(), "0");
  EXPECT_EQ(keys::userLabel.Get(), "");
  EXPECT_EQ(keys::account.Get(), "");
  EXPECT_FALSE(keys::zendraUserData.Has());

  // A value of another type reads as absent, as the store gives it.
  for (std::string_view name : keys::kFixedKeyNames) eng::Settings::SetString(name, "x");
  eng::Settings::SetString("Level.007.StarsCount", "x");
  eng::Settings::SetString("Score7", "x");
  for (const auto& c : ints()) EXPECT_EQ(c.got, c.absent) << c.name << " written as text";
  // Integers now replace the text, for the keys read as float or string. A stored 1 must not come
  // through RestLifeTimer as 1.f or through CheckTime as "1".
  for (std::string_view name : keys::kFixedKeyNames) eng::Settings::SetInt(name, 1);
  EXPECT_EQ(keys::RestLifeTimer.Get(), 0.f);
  EXPECT_EQ(keys::CheckTime.Get(), "0");
  EXPECT_EQ(keys::DateOfExit.Get(), "");
}

TEST_F(EconomyTest, LevelKeysPadTheStarsNumberToThreeDigitsAndNotTheScore) {
  // Three digits is a minimum width: 7 becomes 007 and 42 becomes 042, while 1234 keeps its four
  // digits.
  EXPECT_EQ(keys::LevelStarsCount(7).name, "Level.007.StarsCount");
  EXPECT_EQ(keys::LevelStarsCount(42).name, "Level.042.StarsCount");
  EXPECT_EQ(keys::LevelStarsCount(1234).name, "Level.1234.StarsCount");
  EXPECT_EQ(keys::Score(7).name, "Score7");
  EXPECT_EQ(keys::Score(123).name, "Score123");
  keys::LevelStarsCount(3).Set(3);
  // Reading the raw name back shows that Set writes under the padded name.
  EXPECT_EQ(eng::Settings::GetInt("Level.003.StarsCount"), 3);
}

// Keys are spelled in one header: a settings call with a literal key anywhere else in the game
// is a key that can drift from the table.
TEST(StoredKeysSource, NoGameFileSpellsASettingsKey) {
  namespace fs = std::filesystem;
  const fs::path src = fs::path(CUBRESCUE_SOURCE_DIR) / "src";
  // A quote must follow the bracket for a match, so a call that passes a named key is accepted.
  const std::regex literalKey(R"(Settings::(Get|Set)(Int|Float|String)\(\s*")");
  const std::regex otherCall(R"(Settings::(HasKey|DeleteKey)\(\s*")");
  std::vector<std::string> offenders;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).string();
    if (rel.starts_with("economy/") || rel.starts_with("platform/")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (std::regex_search(line, literalKey) || std::regex_search(line, otherCall))
        offenders.push_back(rel + ":" + std::to_string(n));
  }
  EXPECT_TRUE(offenders.empty()) << "stored keys spelled outside economy/stored_keys.h:\n"
                                 << ::testing::PrintToString(offenders);
}

}  // namespace
