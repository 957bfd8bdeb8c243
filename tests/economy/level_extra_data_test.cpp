#include "economy/level_extra_data.h"

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;
using cub::DataLevel;
using cub::LevelExtraData;

class SaveFileTest : public test::EconomyTest {
 protected:
  fs::path file() const { return folder / "save.json"; }
  LevelExtraData& Keeper() { return LevelExtraData::Instance(World()); }
};

TEST_F(SaveFileTest, FirstStartWritesAnEmptyFileAndGrowsItByTheLevelAskedFor) {
  Keeper();
  EXPECT_EQ(Read(file()), R"({"levels":[]})");
  const DataLevel& third = Keeper().GetData(3);
  EXPECT_EQ(third, DataLevel{});
  ASSERT_TRUE(Keeper().Save());
  EXPECT_EQ(Read(file()), R"({"levels":[{"highestScore":0,"gift":true},{"highestScore":0,"gift":true},)"
                          R"({"highestScore":0,"gift":true}]})");
  Keeper().GetData(2);  // asking for a level already there adds nothing
  EXPECT_EQ(Keeper().levels().size(), 3u);
}

TEST_F(SaveFileTest, AnOpenedGiftAndAScoreSurviveARestartAndTheOtherLevelsKeepTheirGift) {
  Keeper().GetData(2).gift = false;
  Keeper().GetData(1).highestScore = 4520;
  Keeper().Save();
  Restart();
  EXPECT_EQ(Keeper().GetData(1), (DataLevel{4520, true}));
  EXPECT_EQ(Keeper().GetData(2), (DataLevel{0, false}));
  EXPECT_EQ(Keeper().GetData(3), (DataLevel{0, true}));
}

TEST_F(SaveFileTest, TheKeeperSavesWhenTheProgramEnds) {
  Keeper().GetData(4).gift = false;
  World().Shutdown();  // the exit disables every object
  world.reset();
  auto data = cub::DecodeSaveFile(Read(file()));
  ASSERT_TRUE(data);
  ASSERT_EQ(data->levels.size(), 4u);
  EXPECT_FALSE(data->levels[3].gift);
}

TEST_F(SaveFileTest, OneInstanceLivesUnderTheMonoSingtonRootAcrossSceneLoads) {
  LevelExtraData& a = Keeper();
  LevelExtraData& b = Keeper();
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(a.object().name(), "cub::LevelExtraData");
  ASSERT_NE(a.object().parent(), nullptr);
  EXPECT_EQ(a.object().parent()->name(), "MonoSington");
  World().LoadScene("nothing");
  World().Tick(1.f / 60);
  EXPECT_EQ(LevelExtraData::Existing(), &a);
  a.Dispose();
  World().Tick(1.f / 60);
  EXPECT_EQ(LevelExtraData::Existing(), nullptr);
  EXPECT_NE(&Keeper(), nullptr);
}

// Damaged files: a write torn by a crash, bytes that are not ours, a folder in the file's place.
struct Damage {
  const char* name;
  const char* bytes;  // null: a folder named save.json
};

class DamagedSaveFile : public SaveFileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveFile, IsSetAsideWithOneLogLineAndTheGameStartsWithNoRecords) {
  if (GetParam().bytes) {
    Write(file(), GetParam().bytes);
  } else {
    fs::create_directories(file());
  }
  eng::LogCapture log;
  Keeper();
  EXPECT_TRUE(Keeper().levels().empty());
  std::size_t warnings = 0;
  for (const auto& l : log.lines()) warnings += l.level != eng::LogLevel::Debug;
  EXPECT_EQ(warnings, 1u);
  EXPECT_TRUE(log.Contains("save.json is unusable")) << log.lines().front().text;
  EXPECT_TRUE(log.Contains("starting with no level records"));
  const fs::path aside = folder / "save.json.corrupt-1";
  ASSERT_TRUE(fs::exists(aside));
  if (GetParam().bytes) {
    EXPECT_EQ(Read(aside), GetParam().bytes);
  }
  // The game goes on and saves into a fresh file; the damaged one stays as it was.
  Keeper().GetData(1).gift = false;
  ASSERT_TRUE(Keeper().Save());
  EXPECT_EQ(Read(file()), R"({"levels":[{"highestScore":0,"gift":false}]})");
  if (GetParam().bytes) {
    EXPECT_EQ(Read(aside), GetParam().bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSaveFile,
                         ::testing::Values(Damage{"Torn", R"({"levels":[{"highestScore":120,"gi)"},
                                           Damage{"NotJson", "\x89PNG\r\n"},
                                           Damage{"RootIsAList", R"([{"highestScore":1}])"},
                                           Damage{"LevelsIsText", R"({"levels":"three"})"},
                                           Damage{"Folder", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files the system will not let us read, made so that root cannot read them either: a link to
// /proc/self/mem (reading it at offset 0 fails with an I/O error) and a link to itself (a loop).
struct OutOfReach {
  const char* name;
  const char* target;  // what save.json links to; empty: to itself
};

class UnreadableSaveFile : public SaveFileTest, public ::testing::WithParamInterface<OutOfReach> {};

TEST_P(UnreadableSaveFile, IsLeftAsItIsAndThisRunPlaysWithoutRecordsAndSavesNothing) {
  // A good copy from earlier runs, as a real player's folder has.
  Write(folder / "save.json.bak", R"({"levels":[{"highestScore":700,"gift":false}]})");
  const fs::path target = *GetParam().target ? fs::path(GetParam().target) : file();
  fs::create_symlink(target, file());
  eng::LogCapture log;
  auto warnings = [&] {
    std::size_t n = 0;
    for (const auto& l : log.lines()) n += l.level != eng::LogLevel::Debug;
    return n;
  };
  EXPECT_TRUE(Keeper().levels().empty());
  EXPECT_EQ(warnings(), 1u) << "one warning at the start";
  EXPECT_TRUE(log.Contains("save.json cannot be read")) << log.lines().front().text;
  EXPECT_TRUE(log.Contains("leaving the file as it is"));

  // The run plays on with fresh records; saving writes nothing and says nothing more.
  Keeper().GetData(1).gift = false;
  EXPECT_FALSE(Keeper().Save());
  World().Shutdown();  // the exit saves too
  world.reset();
  EXPECT_EQ(warnings(), 1u) << "no more lines after the first";
  EXPECT_TRUE(fs::is_symlink(file())) << "not renamed away, not replaced";
  EXPECT_EQ(fs::read_symlink(file()), target);
  EXPECT_FALSE(fs::exists(folder / "save.json.corrupt-1"));
  EXPECT_EQ(Read(folder / "save.json.bak"), R"({"levels":[{"highestScore":700,"gift":false}]})");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSaveFile,
                         ::testing::Values(OutOfReach{"IoError", "/proc/self/mem"}, OutOfReach{"LinkLoop", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged file is set aside; when its last good copy cannot be read now, the run saves
// nothing, so the next save does not replace that copy, which may read again later.
TEST_F(SaveFileTest, ADamagedFileWhoseLastGoodCopyCannotBeReadSavesNothing) {
  Write(file(), R"({"levels":[{"high)");
  fs::create_symlink("/proc/self/mem", folder / "save.json.bak");
  eng::LogCapture log;
  EXPECT_TRUE(Keeper().levels().empty());
  EXPECT_TRUE(log.Contains("its last good copy save.json.bak cannot be read")) << log.lines().front().text;
  EXPECT_TRUE(fs::exists(folder / "save.json.corrupt-1"));
  EXPECT_FALSE(Keeper().Save());
  EXPECT_FALSE(fs::exists(file()));
  EXPECT_TRUE(fs::is_symlink(folder / "save.json.bak"));
}

TEST_F(SaveFileTest, ADamagedFileFallsBackToTheLastGoodCopy) {
  // Each save keeps the file it replaces as save.json.bak.
  Keeper().GetData(2).highestScore = 900;
  Keeper().Save();
  Keeper().GetData(2).highestScore = 950;
  Keeper().Save();
  EXPECT_EQ(cub::DecodeSaveFile(Read(folder / "save.json.bak"))->levels.at(1).highestScore, 900);
  world.reset();  // a crash: no exit, no last save
  Write(file(), R"({"levels":[{"high)");
  eng::LogCapture log;
  EXPECT_EQ(Keeper().GetData(2).highestScore, 900);
  EXPECT_TRUE(log.Contains("using the last good copy save.json.bak (2 levels)"));
  EXPECT_TRUE(fs::exists(folder / "save.json.corrupt-1"));
}

TEST_F(SaveFileTest, AFileFarLargerThanAnySaveIsSetAsideUnread) {
  Write(file(), std::string(cub::kMaxSaveFileBytes + 1, ' '));
  eng::LogCapture log;
  EXPECT_TRUE(Keeper().levels().empty());
  EXPECT_TRUE(log.Contains("larger than"));
  EXPECT_EQ(fs::file_size(folder / "save.json.corrupt-1"), cub::kMaxSaveFileBytes + 1);
}

TEST_F(SaveFileTest, TheReaderTakesTheFieldsItFindsAndIgnoresTheRest) {
  Write(file(), R"({"levels":[{"gift":false},{"highestScore":"lots","extra":1},{}],"version":2})");
  EXPECT_EQ(Keeper().GetData(1), (DataLevel{0, false}));
  EXPECT_EQ(Keeper().GetData(2), (DataLevel{0, true}));
  EXPECT_EQ(Keeper().GetData(3), (DataLevel{0, true}));
  EXPECT_FALSE(fs::exists(folder / "save.json.corrupt-1"));
}

TEST_F(SaveFileTest, ALevelBelowOneIsTakenAsLevelOne) {
  eng::LogCapture log;
  Keeper().GetData(0).highestScore = 5;
  EXPECT_EQ(Keeper().levels().size(), 1u);
  EXPECT_EQ(Keeper().GetData(1).highestScore, 5);
  EXPECT_TRUE(log.Contains("level numbers start at 1"));
}

}  // namespace
