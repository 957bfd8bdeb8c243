/*
 * Tests the reader that turns a level text into the static state of LevelData: cell table, target
 * and its counter, colours, moves, stars and power-ups. ProcessGameDataFromString checks grid
 * codes against the current kinds table and changes the state on success; a failure leaves it as
 * it was and sets lastLoadError. Since the state is static, values that a text does not give can
 * carry over from the load before, so several tests call Reset between loads. LoadDataFromLocal
 * and LoadLevel add finding the text by level number, and ProcesDataFromString is a lighter reader
 * that sets the target.
 */
#include "field/level_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "field_fixture.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace {

using cub::ColorsDict;
using cub::ItemColor;
using cub::LevelData;
using cub::LevelEditorBase;
using cub::TargetType;

// Everything a load can change, for before/after comparisons.
struct Snapshot {
  cub::CellTable map;
  float limit;
  std::optional<TargetType> target;
  int count, total;
  ColorsDict colorsDict;
  std::int32_t colors, star1, star2, star3, maxCols, maxRows;
  std::array<std::int32_t, 4> powerups;
  // Compares member by member, floats exactly. A value added to LevelData is covered once it has a
  // member here and a place in Take().
  bool operator==(const Snapshot&) const = default;

  static Snapshot Take() {
    std::optional<TargetType> target;
    if (LevelData::targetManager) target = LevelData::GetTarget();
    // Filled by position, so the order must follow the member declarations; swapping two of the
    // star values would still compile.
    return {LevelData::map, LevelData::LimitAmount(), target, LevelData::GetTargetCount(),
            LevelData::GetTotalTargetCount(), LevelData::colorsDict, LevelData::colors,
            LevelData::star1, LevelData::star2, LevelData::star3, LevelData::maxCols,
            LevelData::maxRows, LevelData::powerups};
  }
};

std::string Zeros(int rows) {
  std::string s;
  for (int r = 0; r < rows; ++r) s += "0 0 0 0 0 0 0 0 0 0 0\n";
  return s;
}

class LevelDataTest : public test::FieldTest {
 protected:
  void SetUp() override {
    // The base SetUp resets the process state, kinds table included, so it must run before the
    // example kinds are set.
    FieldTest::SetUp();
    LevelEditorBase::SetItems(test::ExampleKinds());
  }
};

TEST_F(LevelDataTest, WorkedExampleReadsToTheListedValues) {
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel(), 1));

  EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
  EXPECT_TRUE(LevelData::IsTargetCubs());
  EXPECT_EQ(LevelData::maxCols, 11);
  EXPECT_EQ(LevelData::maxRows, 70);
  EXPECT_EQ(LevelData::LimitAmount(), 25.f);
  EXPECT_EQ(LevelData::colors, 4);
  EXPECT_EQ(LevelData::star1, 2000);
  EXPECT_EQ(LevelData::star2, 3000);
  EXPECT_EQ(LevelData::star3, 4000);
  EXPECT_EQ(LevelData::powerups, (std::array<std::int32_t, 4>{1, 0, 0, 1}));
  // Numbered by first appearance in row order: codes 1, 2 and 3 in the first row, then 4 in the
  // third. The random code 7 adds no colour, and the red cub adds none that is not there already.
  EXPECT_EQ(LevelData::colorsDict, (ColorsDict{{0, ItemColor::BLUE},
                                               {1, ItemColor::GREEN},
                                               {2, ItemColor::RED},
                                               {3, ItemColor::VIOLET}}));
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);
  EXPECT_EQ(LevelData::GetTargetCount(), 0);
  const std::array<std::int32_t, 44> rows{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3,  //
                                          1, 2, 2, 3, 3, 9, 1, 2, 2, 3, 0,  //
                                          4, 4, 7, 7, 4, 4, 7, 7, 4, 4, 7,  //
                                          0, 4, 4, 7, 7, 9, 4, 7, 7, 4, 0};
  // Cells are stored row after row, 11 to a row, so index 11 begins the second row. Cells past the
  // four listed rows must be 0.
  for (std::size_t i = 0; i < LevelData::map.size(); ++i)
    ASSERT_EQ(LevelData::map[i], i < rows.size() ? rows[i] : 0) << "cell " << i;
  EXPECT_TRUE(LevelData::lastLoadError.empty());
}

TEST_F(LevelDataTest, CrLfTextReadsLikeLfTextBlankLinesIncluded) {
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel("\n")));
  const Snapshot lf = Snapshot::Take();

  // Without the reset, values left from the first load could hide a line that CRLF text fails to
  // deliver.
  LevelData::Reset();
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel("\r\n")));
  EXPECT_EQ(Snapshot::Take(), lf);

  // A blank line, an empty CRLF line or one of blanks only is skipped, never a grid row.
  LevelData::Reset();
  std::string gappy = test::ExampleLevel("\r\n");
  // The example already has 70 rows, so a blank line taken for a row would make a 71st and fail
  // the load.
  gappy.insert(gappy.find("1 1 2 2"), "\r\n   \r\n\r\n");
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(gappy)) << LevelData::lastLoadError;
  EXPECT_EQ(Snapshot::Take(), lf);
}

struct BadText {
  const char* name;
  std::string text;
  std::string error;  // the whole expected error, or its start when it ends in "..."
  // Runs the case with no level loaded before. A missing MODE or SIZE line is an error there,
  // while after a good load the earlier values carry over.
  bool freshProcess = false;
};

// Every rule that fails a load: the error names the level and the line, is logged, and the
// description loaded before stays exactly as it was.
TEST_F(LevelDataTest, BadTextFailsWithLevelAndLineAndChangesNothing) {
  const std::string head = "MODE 2\nSIZE 11/70\n";
  // The quoted prefix is at most 24 bytes, as the run of nines shows. In the case before it, 23
  // letters are followed by three-byte characters: a cut at 24 would split the first of them, so
  // the prefix ends at 23. The size in the message is the full one, 23 + 4 * 3 = 35 bytes.
  const std::vector<BadText> cases = {
      {"size one field", "MODE 2\nSIZE 11\n", "Level 7, line 2: SIZE needs 2 fields separated by "
                                              "\"/\" (SIZE c/r), found 1"},
      {"limit one field", head + "LIMIT 25\n", "Level 7, line 3: LIMIT needs 2 fields..."},
      {"stars two fields", head + "STARS 1/2\n", "Level 7, line 3: STARS needs 3 fields..."},
      {"powerups three fields", head + "POWERUPS 1/0/0\n",
       "Level 7, line 3: POWERUPS needs 4 fields..."},
      {"key field not a number", head + "STARS 2000/3x00/4000\n",
       "Level 7, line 3: STARS field \"3x00\" is not a decimal integer"},
      {"colour limit not a number", head + "COLOR LIMIT four\n",
       "Level 7, line 3: COLOR LIMIT field \"four\" is not a decimal integer"},
      {"key word without blank is a grid row", head + "MODE2\n",
       "Level 7, line 3: grid code \"MODE2\" (code 1 of the row) is not a decimal integer"},
      {"grid code not a number", head + "1 2 x 3\n",
       "Level 7, line 3: grid code \"x\" (code 3 of the row) is not a decimal integer"},
      {"grid code negative", head + "1 -1\n",
       "Level 7, line 3: grid code -1 (code 2 of the row) is not in the kinds table (codes 0 to 9)"},
      {"grid code past the table", head + "1 1 10\n",
       "Level 7, line 3: grid code 10 (code 3 of the row) is not in the kinds table..."},
      {"71 grid rows", head + Zeros(71), "Level 7, line 73: more than 70 grid rows"},
      {"row wider than SIZE", "MODE 2\nSIZE 5/70\n1 1 1 1 1 1\n",
       "Level 7, line 3: grid row has 6 codes, but SIZE gives 5 columns"},
      {"size outside the field", "MODE 2\nSIZE 12/70\n",
       "Level 7, line 2: SIZE 12/70 is outside the field of 11 columns and 70 rows"},
      {"size of no rows", "MODE 2\nSIZE 11/0\n", "Level 7, line 2: SIZE 11/0 is outside..."},
      {"size after a grid row", head + "1 1\nSIZE 11/70\n",
       "Level 7, line 4: SIZE comes after the first grid row"},
      {"grid row before any size", "MODE 2\n1 1 1\nSIZE 11/70\n",
       "Level 7, line 2: grid row before any SIZE line", true},
      {"no mode line", "SIZE 11/70\n1 1 1\n", "Level 7: no MODE line", true},
      {"top target", "MODE 0\nSIZE 11/70\n9\n",
       "Level 7, line 1: Please add some cubs to the level! Target kind 0 (Top) has no cub "
       "counter; only kind 2 (RescuePets) can be played"},
      {"round target", "SIZE 11/70\n9\nMODE 1\n", "Level 7, line 3: Please add some cubs..."},
      {"unknown target", "MODE 5\nSIZE 11/70\n9\n",
       "Level 7, line 1: Please add some cubs to the level! Target kind 5 has no cub..."},
      {"six drawn colours", head + "COLOR LIMIT 6\n7 7 7\n",
       "Level 7, line 3: COLOR LIMIT 6 with no plain or cub bubble in the grid: at most 5 colours "
       "can be drawn"},
      // Values that fit 32 bits but not their use: the colour draw counts down from n - 3, the
      // moves are a float that stops counting whole numbers above 2^24.
      {"colour limit at the integer minimum", head + "COLOR LIMIT -2147483648\n7 7 7\n",
       "Level 7, line 3: COLOR LIMIT -2147483648 is outside 0 to 6, the colours there are"},
      {"colour limit above the colours", head + "COLOR LIMIT 7\n1\n",
       "Level 7, line 3: COLOR LIMIT 7 is outside 0 to 6..."},
      {"moves at the integer maximum", head + "LIMIT 0/2147483647\n1\n",
       "Level 7, line 3: LIMIT 2147483647 moves is more than the 9999 a level can have"},
      {"moves a float cannot count down", head + "LIMIT 0/20000001\n1\n",
       "Level 7, line 3: LIMIT 20000001 moves is more than..."},
      {"moves beyond 32 bits", head + "LIMIT 0/2147483648\n1\n",
       "Level 7, line 3: LIMIT field \"2147483648\" is not a decimal integer"},
      // Nothing to shoot at would be a win with three stars at score 0.
      {"only a mode line", "MODE 2\n", "Level 7: the grid has no bubbles", true},
      {"only empty cells", head + Zeros(70), "Level 7: the grid has no bubbles"},
      // A bad piece is quoted by a short prefix, however long it is.
      {"a long code cut before a character, not inside it", head + std::string(23, 'x') + "小熊小熊\n",
       "Level 7, line 3: grid code \"xxxxxxxxxxxxxxxxxxxxxxx… (35 bytes)\" (code 1 of the row) is "
       "not a decimal integer"},
      {"a megabyte of digits", head + "1 " + std::string(1 << 20, '9') + "\n",
       "Level 7, line 3: grid code \"999999999999999999999999… (1048576 bytes)\" (code 2 "
       "of the row) is not a decimal integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, so that a freshProcess case really starts without a level.
    LevelData::Reset();
    if (!c.freshProcess) {
      ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel(), 6));
      // A counter of 1 makes a wrong reset to 0 visible in the snapshot.
      LevelData::AddTargetCount(1);
    }
    const Snapshot before = Snapshot::Take();
    // Created after the good load, so the single line counted below belongs to the failing one.
    eng::LogCapture log;

    const auto result = LevelData::ProcessGameDataFromString(c.text, 7);

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.level, 7);
    if (c.error.ends_with("..."))
      EXPECT_TRUE(result.error.starts_with(c.error.substr(0, c.error.size() - 3))) << result.error;
    else
      EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(LevelData::lastLoadError, result.error);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, result.error);
    EXPECT_EQ(Snapshot::Take(), before);
  }
}

// A level file is checked against its limit before it is read: a gigabyte (sparse, so the
// test writes nothing) fails at once with a message.
TEST_F(LevelDataTest, OversizedLevelFileIsRefusedUnread) {
  test::TempFolder overlay;
  const auto file = overlay / "Levels" / "3.txt";
  test::WriteRaw(file, "");
  std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
  // Makes the overlay the asset root, so that level 3 resolves to this file and not to the shipped
  // one.
  eng::Assets::SetRoots({overlay.path()});

  const auto result = LevelData::LoadDataFromLocal(3);
  EXPECT_EQ(result.error, "Level 3: the level text \"Levels/3\" is larger than 65536 bytes; not read");
}

TEST_F(LevelDataTest, RandomOnlyGridDrawsYellowRedAndDistinctCandidates) {
  // With COLOR LIMIT 4 the first two colours are fixed and two more come from these three, so the
  // draw must not take one twice. Twenty seeds repeat the check.
  const std::set<ItemColor> candidates{ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    eng::Random::Seed(seed);
    // Codes 7 and 8, random and unbreakable, give no colour of their own; with no plain or cub
    // colour in the grid the reader draws them.
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(
        "MODE 2\nSIZE 11/70\nCOLOR LIMIT 4\n7 7 7 7\n0 7 8\n"));
    const auto& d = LevelData::colorsDict;
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d.at(0), ItemColor::YELLOW);
    EXPECT_EQ(d.at(1), ItemColor::RED);
    EXPECT_TRUE(candidates.contains(d.at(2)) && candidates.contains(d.at(3)));
    EXPECT_NE(d.at(2), d.at(3));
  }
  // Yellow and red are both there even at a limit of 1, so the limit is not simply the size of the
  // result.
  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\nCOLOR LIMIT 1\n7\n"));
  EXPECT_EQ(LevelData::colorsDict, (ColorsDict{{0, ItemColor::YELLOW}, {1, ItemColor::RED}}));
}

TEST_F(LevelDataTest, ColoursInFirstAppearanceOrderAndCubsCounted) {
  // Blue, green, blue, red; the random and stone cells give no colour; cubs give theirs.
  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\n7 1 8 2\n1 3 9 9\n"));
  EXPECT_EQ(LevelData::colorsDict,
            (ColorsDict{{0, ItemColor::BLUE}, {1, ItemColor::GREEN}, {2, ItemColor::RED}}));
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 2);

  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\n0 0 9\n"));
  EXPECT_EQ(LevelData::colorsDict, (ColorsDict{{0, ItemColor::RED}}));

  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\n1 2\n"));
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
}

TEST_F(LevelDataTest, LinesMissingFromATextKeepThePreviousValuesButNotItsCellsOrRescues) {
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel()));
  // Makes the counter non-zero, so its return to 0 after the next load can be seen.
  LevelData::AddTargetCount(2);

  // Second MODE wins; no STARS, LIMIT, POWERUPS, COLOR LIMIT or SIZE: those carry over.
  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 0\nMODE 2\n3 3 9\n"));
  EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
  EXPECT_EQ(LevelData::star3, 4000);
  EXPECT_EQ(LevelData::LimitAmount(), 25.f);
  EXPECT_EQ(LevelData::powerups, (std::array<std::int32_t, 4>{1, 0, 0, 1}));
  EXPECT_EQ(LevelData::maxCols, 11);
  // The cell table holds only this text's rows, and the counter starts again.
  EXPECT_EQ(LevelData::map[0], 3);
  // Index 11 is the first cell of the second row: 1 in the example, empty in the one-row text.
  EXPECT_EQ(LevelData::map[11], 0);
  EXPECT_EQ(LevelData::GetTargetCount(), 0);
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 1);
  EXPECT_EQ(LevelData::colorsDict, (ColorsDict{{0, ItemColor::RED}}));
}

TEST_F(LevelDataTest, MoveLimitNeverBelowZero) {
  // A negative limit is accepted and raised to 0, while one above 9999 fails the load.
  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\nLIMIT 0/-3\n1\n"));
  EXPECT_EQ(LevelData::LimitAmount(), 0.f);
  LevelData::SetLimitAmount(5);
  LevelData::SetLimitAmount(LevelData::LimitAmount() - 7);
  EXPECT_EQ(LevelData::LimitAmount(), 0.f);
}

TEST_F(LevelDataTest, TargetIsCompleteOnlyWithAllCubsAndAStar) {
  EXPECT_FALSE(LevelData::CheckTargetComplete());  // no level yet
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel()));
  int stars = 0;
  // The source is asked again at each check: changing the captured variable below is enough to
  // change the answer.
  LevelData::SetStarsSource([&stars] { return stars; });

  LevelData::AddTargetCount(2);
  EXPECT_FALSE(LevelData::CheckTargetComplete());  // every cub, no star
  stars = 1;
  EXPECT_TRUE(LevelData::CheckTargetComplete());

  // Loading a level keeps the stars source, so the one star still counts; 0 of 0 cubs is complete.
  ASSERT_TRUE(LevelData::ProcessGameDataFromString("MODE 2\nSIZE 11/70\n1 1\n"));
  EXPECT_TRUE(LevelData::CheckTargetComplete());  // no cub to rescue: a star is enough
}

TEST_F(LevelDataTest, LightReaderOnlySetsTheTargetAndEmptiesTheColours) {
  ASSERT_TRUE(LevelData::ProcessGameDataFromString(test::ExampleLevel()));
  const auto stars = LevelData::star1;
  eng::LogCapture log;

  // The full reader refuses MODE 0 and would fail on the last line. This one takes the target kind
  // and passes over STARS and the unreadable row.
  LevelData::ProcesDataFromString("MODE 0\r\nSTARS 1/2/3\r\nnot a row\r\n");

  EXPECT_EQ(LevelData::GetTarget(), TargetType::Top);
  EXPECT_FALSE(LevelData::IsTargetCubs());
  EXPECT_TRUE(log.Contains("Please add some cubs to the level!"));
  EXPECT_TRUE(LevelData::colorsDict.empty());
  EXPECT_EQ(LevelData::star1, stars);
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);  // a Top manager has no counter
}

TEST_F(LevelDataTest, LevelStartLoadsTheStoredLevelAndReportsItsSize) {
  LevelEditorBase::Reset();  // the shipped levels use the shipped kinds table
  int rows = -1, cols = -1;
  // Rows come first here, the reverse of the SIZE c/r order in the text.
  const auto onLoaded = [&](int r, int c) { rows = r, cols = c; };

  auto result = LevelData::LoadLevel(onLoaded);  // nothing stored: level 1
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.level, 1);
  EXPECT_EQ(rows, 70);
  EXPECT_EQ(cols, 11);

  eng::Settings::SetInt("OpenLevel", 3);
  result = LevelData::LoadLevel(onLoaded);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.level, 3);

  eng::Settings::SetInt("OpenLevel", 999);
  // Put back to -1, so that a callback after a failed load would show.
  rows = -1;
  result = LevelData::LoadLevel(onLoaded);
  EXPECT_EQ(result.error, "Level 999: the level text \"Levels/999\" is missing");
  EXPECT_EQ(rows, -1);
  EXPECT_EQ(LevelData::GetTargetOnLevel(2), TargetType::RescuePets);
}

}  // namespace
