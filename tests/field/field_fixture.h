#pragma once
// Starts every field test as a fresh process: no level read, no kinds table, the real assets
// folder of the source tree, no stored settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "field/kinds_table.h"
#include "field/level_data.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace test {

class FieldTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    eng::ProcessState::ResetAll();
    eng::Settings::Reset();
    eng::Assets::Reset();
    eng::Assets::SetBaseRoot(std::filesystem::path(CUBRESCUE_SOURCE_DIR) / "assets");
  }
};

// The table the worked level example assumes: 1-4 plain blue, green, red, violet; 7 plain of
// colour random; 9 a red cub. 5, 6 and 8 are fillers the example does not use.
inline std::vector<cub::ItemKind> ExampleKinds() {
  using cub::ItemColor;
  using cub::ItemTypes;
  return {
      {},
      {"ball_blue", ItemColor::BLUE, ItemTypes::Simple},
      {"ball_green", ItemColor::GREEN, ItemTypes::Simple},
      {"ball_red", ItemColor::RED, ItemTypes::Simple},
      {"ball_violet", ItemColor::VIOLET, ItemTypes::Simple},
      {"ball_yellow", ItemColor::YELLOW, ItemTypes::Simple},
      {"ball_orange", ItemColor::ORANGE, ItemTypes::Simple},
      {"ball_rainbow", ItemColor::random, ItemTypes::Simple},
      {"ball_stone", ItemColor::Unbreakable, ItemTypes::Simple},
      {"ball_cub_red", ItemColor::RED, ItemTypes::Cub},
  };
}

// The worked example: six key lines, four bubble rows and 66 empty rows (70 rows in all).
inline std::string ExampleLevel(const std::string& eol = "\n") {
  std::string text = "MODE 2" + eol + "SIZE 11/70" + eol + "LIMIT 0/25" + eol + "COLOR LIMIT 4" +
                     eol + "STARS 2000/3000/4000" + eol + "POWERUPS 1/0/0/1" + eol +
                     "1 1 2 2 3 3 1 1 2 2 3" + eol + "1 2 2 3 3 9 1 2 2 3 0" + eol +
                     "4 4 7 7 4 4 7 7 4 4 7" + eol + "0 4 4 7 7 9 4 7 7 4 0" + eol;
  for (int r = 4; r < 70; ++r) text += "0 0 0 0 0 0 0 0 0 0 0" + eol;
  return text;
}

}  // namespace test
