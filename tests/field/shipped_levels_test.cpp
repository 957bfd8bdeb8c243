// The level texts and kinds table that ship in assets/: each level loads cleanly, is a cub
// rescue, and together they show the player every kind of bubble.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "field_fixture.h"
#include "platform/core/log.h"

namespace {

using cub::ItemColor;
using cub::ItemKind;
using cub::ItemTypes;
using cub::LevelData;
using cub::LevelEditorBase;

constexpr int kShippedLevels = 100;

// What a kind shows the player; shells are told apart by what they open into.
std::string Describe(const ItemKind& k) {
  if (k.itemType == ItemTypes::Breakable) {
    const ItemKind* next = k.GetNextBallAfterDestroy();
    return next && next->color == ItemColor::random ? "shell over random" : "shell over a colour";
  }
  if (k.itemType == ItemTypes::Extra) return "power-up " + cub::ToString(k.powerUp);
  if (k.itemType == ItemTypes::Cub) return "cub " + cub::ToString(k.color);
  return cub::ToString(k.itemType) + " " + cub::ToString(k.color);
}

class ShippedLevelsTest : public test::FieldTest {};

TEST_F(ShippedLevelsTest, EveryLevelLoadsCleanlyAsACubRescue) {
  LevelEditorBase::items();
  for (int level = 1; level <= kShippedLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    eng::LogCapture log;
    const auto result = LevelData::LoadDataFromLocal(level);
    ASSERT_TRUE(result) << result.error;
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

    EXPECT_TRUE(LevelData::IsTargetCubs());
    EXPECT_GE(LevelData::GetTotalTargetCount(), 1);
    EXPECT_EQ(LevelData::maxCols, 11);
    EXPECT_EQ(LevelData::maxRows, 70);
    EXPECT_GE(LevelData::LimitAmount(), 10.f);
    EXPECT_GT(LevelData::star1, 0);
    EXPECT_LT(LevelData::star1, LevelData::star2);
    EXPECT_LT(LevelData::star2, LevelData::star3);
    EXPECT_GE(LevelData::colorsDict.size(), 3u);
    EXPECT_EQ(LevelData::colors, int(LevelData::colorsDict.size()));
    // The last cell of an odd row lies past the right wall on the offset grid.
    for (int r = 1; r < LevelData::kRows; r += 2)
      EXPECT_EQ(LevelData::map[std::size_t(10 + 11 * r)], 0) << "row " << r;
  }
}

TEST_F(ShippedLevelsTest, TheLevelsTogetherUseEveryKind) {
  std::set<std::string> used;
  for (int level = 1; level <= kShippedLevels; ++level) {
    ASSERT_TRUE(LevelData::LoadDataFromLocal(level));
    for (auto code : LevelData::map)
      if (code > 0) used.insert(Describe(*LevelEditorBase::At(code)));
  }
  std::set<std::string> every;
  for (std::size_t code = 1; code < LevelEditorBase::items().size(); ++code)
    every.insert(Describe(LevelEditorBase::items()[code]));
  EXPECT_EQ(used, every);
  EXPECT_TRUE(every.contains("Rotation Unbreakable"));
  EXPECT_TRUE(every.contains("shell over random"));
}

}  // namespace
