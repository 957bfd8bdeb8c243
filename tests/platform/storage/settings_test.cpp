/*
 * Exercises the settings store end to end: values are set in memory, flushed to a JSON file and
 * read back after a simulated restart, with the files torn, damaged or made unreadable in between.
 * Settings is static and carries its state from one test to the next, so the fixture resets it
 * around each one. The load order pinned down here is the main file, then the backup from the
 * flush before, then whatever entries of a damaged main file can still be read. The codec test at
 * the end calls the decoder directly, without files.
 */
#include "platform/storage/settings.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/storage/settings_codec.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::Reset(); }
  void TearDown() override { Settings::Reset(); }

  // Ends this "process" without a flush and starts a new one bound to the same file.
  void Restart() {
    // Reset drops unsaved values, so what the getters return after Open has come from disk.
    Settings::Reset();
    Settings::Open(file);
  }

  test::TempFolder folder;
  fs::path file = folder / "settings.json";
  // Holds the main file as it was before the latest flush, so a test that needs a backup saves
  // twice.
  fs::path backup = folder / "settings.json.bak";
};

// Compares floats by bit pattern, because -0.0f == 0.0f is true and a lost sign would go unnoticed
// with plain equality.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(SettingsTest, EveryTypeComesBackExactlyAfterSaveAndRestart) {
  const std::vector<int> ints{0, 1, -1, INT_MAX, INT_MIN, 1234};
  // 7.038531e-26 is a float whose shortest text, read as a double and narrowed, lands on the
  // neighbouring float: a naive float -> double -> float path gets it wrong.
  const std::vector<float> floats{0.1f, -0.0f, 25.0f, 1e-45f, std::numeric_limits<float>::max(),
                                  7.038531e-26f, -7.038531e-26f, 3.4028e38f, 0.3f,
                                  std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
  // The last text looks like JSON itself and has to come back as a string, with its quotes intact.
  const std::vector<std::string> texts{"", "plain", "小熊 \"quoted\"\nnew line\ttab", "{\"not\":\"json\"}"};

  Settings::Open(file);
  for (std::size_t i = 0; i < ints.size(); ++i) Settings::SetInt("int" + std::to_string(i), ints[i]);
  for (std::size_t i = 0; i < floats.size(); ++i) Settings::SetFloat("float" + std::to_string(i), floats[i]);
  for (std::size_t i = 0; i < texts.size(); ++i) Settings::SetString("text" + std::to_string(i), texts[i]);
  ASSERT_TRUE(Settings::Save());
  Restart();

  // The defaults 7, 7.0f and "x" are not among the stored values, so a lost key cannot pass for a
  // good one.
  for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(Settings::GetInt("int" + std::to_string(i), 7), ints[i]) << i;
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const float got = Settings::GetFloat("float" + std::to_string(i), 7.0f);
    // NaN equals nothing, itself included, and its exact bits are not required to survive; being
    // NaN is enough.
    if (std::isnan(floats[i])) {
      EXPECT_TRUE(std::isnan(got)) << i;
    } else {
      EXPECT_EQ(Bits(got), Bits(floats[i])) << i << ": " << floats[i] << " came back as " << got;
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(Settings::GetString("text" + std::to_string(i), "x"), texts[i]) << i;
}

TEST_F(SettingsTest, FileHoldsOneObjectWithTypedEntriesAndShortFloats) {
  Settings::Open(file);
  Settings::SetFloat("Music", 0.1f);
  Settings::SetInt("Gems", 25);
  Settings::SetString("CheckTime", "0");
  ASSERT_TRUE(Settings::Save());
  const std::string text = test::ReadRaw(file);
  // The newline straight after 0.1 pins the shortest form. Widened to double, 0.1f would print as
  // 0.10000000149, which the next check would catch through "0.1000".
  EXPECT_NE(text.find("\"value\": 0.1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("0.1000"), std::string::npos) << text;
  EXPECT_NE(text.find("\"type\": \"int\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"type\": \"string\""), std::string::npos) << text;
}

// Nothing is opened here: the type rules hold for values in memory too. A mismatch is answered
// like a missing key, with no conversion, so the string "7" does not read as the int 7.
TEST_F(SettingsTest, ReadingWithAnotherTypeGivesTheReadersDefault) {
  Settings::SetInt("i", 5);
  Settings::SetFloat("f", 0.5f);
  Settings::SetString("s", "7");
  EXPECT_EQ(Settings::GetFloat("i", 2.5f), 2.5f);
  EXPECT_EQ(Settings::GetString("i", "d"), "d");
  EXPECT_EQ(Settings::GetInt("f", 3), 3);
  EXPECT_EQ(Settings::GetString("f"), "");
  EXPECT_EQ(Settings::GetInt("s", -1), -1);
  EXPECT_EQ(Settings::GetFloat("s"), 0.0f);
  EXPECT_EQ(Settings::GetInt("missing", 9), 9);
  EXPECT_TRUE(Settings::HasKey("i") && Settings::HasKey("f") && Settings::HasKey("s"));

  // Writing another type replaces the value and its type.
  Settings::SetString("i", "now text");
  // The old int 5 is gone, so the reader's default 42 comes back.
  EXPECT_EQ(Settings::GetInt("i", 42), 42);
  EXPECT_EQ(Settings::GetString("i"), "now text");
}

TEST_F(SettingsTest, OnlySavedChangesSurviveARestart) {
  Settings::Open(file);
  Settings::SetInt("kept", 1);
  Settings::SetInt("deleted", 2);
  Settings::SetInt("other", 3);
  ASSERT_TRUE(Settings::Save());
  Settings::DeleteKey("deleted");
  Settings::SetInt("kept", 10);
  ASSERT_TRUE(Settings::Save());
  // From here on the changes exist in memory alone. The file holds kept = 10 and other = 3 from
  // the second flush, and that is what the restart must show.
  Settings::SetInt("unsaved", 4);
  Settings::SetInt("kept", 99);
  Restart();  // the process died before the next flush

  EXPECT_EQ(Settings::GetInt("kept"), 10);
  EXPECT_FALSE(Settings::HasKey("deleted"));
  EXPECT_FALSE(Settings::HasKey("unsaved"));
  EXPECT_EQ(Settings::GetInt("other"), 3);

  // An empty store is still a sound main file: after the restart the older values must not return
  // from a backup.
  Settings::DeleteAll();
  ASSERT_TRUE(Settings::Save());
  Restart();
  EXPECT_FALSE(Settings::HasKey("other"));
  EXPECT_FALSE(Settings::HasKey("kept"));
}

// Without Open the store has no path, so Save has to fail with a warning and leave the folder
// empty.
TEST_F(SettingsTest, BeforeOpenValuesLiveInMemoryAndSaveWarns) {
  eng::LogCapture log;
  Settings::SetInt("Gems", 5);
  EXPECT_EQ(Settings::GetInt("Gems"), 5);
  EXPECT_FALSE(Settings::Save());
  EXPECT_TRUE(log.Contains("no settings file"));
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(SettingsTest, TornTempFileFromAnInterruptedFlushIsIgnored) {
  Settings::Open(file);
  Settings::SetInt("Gems", 30);
  ASSERT_TRUE(Settings::Save());
  // The flush after it died while writing the temp file.
  test::WriteRaw(folder / "settings.json.tmp", "{\n \"Gems\": {\n  \"type\": \"int\",\n  \"va");
  // The main file is whole, so the torn neighbour must neither be read nor spoil the load.
  Restart();
  EXPECT_EQ(Settings::GetInt("Gems"), 30);

  Settings::SetInt("Gems", 31);
  ASSERT_TRUE(Settings::Save());
  Restart();
  EXPECT_EQ(Settings::GetInt("Gems"), 31);
  // The good flush also has to leave no stale temp file behind.
  EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(SettingsTest, CrashBetweenKeepingTheBackupAndRenamingLoadsTheBackup) {
  Settings::Open(file);
  Settings::SetInt("Lifes", 4);
  ASSERT_TRUE(Settings::Save());
  // State after the old file became the backup and before the temp file took its place.
  fs::rename(file, backup);
  // This temp file is a valid empty store. If the loader preferred it to the backup, Lifes would
  // be lost.
  test::WriteRaw(folder / "settings.json.tmp", "{}");
  Restart();
  EXPECT_EQ(Settings::GetInt("Lifes"), 4);

  // The next flush writes a main file again, even with no change, and keeps the backup.
  ASSERT_TRUE(Settings::Save());
  ASSERT_TRUE(fs::exists(file));
  Restart();
  EXPECT_EQ(Settings::GetInt("Lifes"), 4);
}

// A main file damaged in different ways, with the previous flush's file as backup.
TEST_F(SettingsTest, DamagedMainFileIsSetAsideAndTheLastGoodValuesComeBack) {
  // Each function turns the text of the good main file into the bytes that replace it. The garbage
  // case passes its length, 18, so that the string does not end at the embedded zero byte.
  const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> damages{
      {"truncated half way", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"garbage", [](const std::string&) { return std::string("\x01\xff garbage \x00 bytes", 18); }},
      {"not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }},
  };
  for (const auto& [name, damage] : damages) {
    SCOPED_TRACE(name);
    // Reset comes before the deletion so that the store lets go of the old folder first. With the
    // folder emptied, the damaged copy is numbered corrupt-1 in every case.
    Settings::Reset();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());

    Settings::Open(file);
    Settings::SetInt("Gems", 100);
    Settings::SetString("DateOfExit", "yesterday");
    ASSERT_TRUE(Settings::Save());
    // The second flush turns the file with 100 into the backup. Damage to the main file then costs
    // the step to 120, and recovery gives 100.
    Settings::SetInt("Gems", 120);
    ASSERT_TRUE(Settings::Save());
    const std::string good = test::ReadRaw(file);
    test::WriteRaw(file, damage(good));

    eng::LogCapture log;
    Restart();
    EXPECT_EQ(Settings::GetInt("Gems"), 100);  // the previous flush's values
    EXPECT_EQ(Settings::GetString("DateOfExit"), "yesterday");
    EXPECT_TRUE(log.Contains("damaged")) << "no warning";
    ASSERT_TRUE(fs::exists(folder / "settings.json.corrupt-1"));
    // The damaged file is set aside byte for byte, not repaired or rewritten.
    EXPECT_EQ(test::ReadRaw(folder / "settings.json.corrupt-1"), damage(good));

    // The first flush after the recovery writes a good main file again.
    Settings::SetInt("Gems", 101);
    ASSERT_TRUE(Settings::Save());
    // Drops the warning of the first recovery, which would otherwise fail the check for a quiet
    // restart below.
    log.Clear();
    Restart();
    EXPECT_EQ(Settings::GetInt("Gems"), 101);
    EXPECT_FALSE(log.Contains("damaged"));
  }
}

TEST_F(SettingsTest, DamagedFileWithoutBackupKeepsWhatCanBeRead) {
  // One flush leaves no backup, so the loader has to fall back on the readable entries of the
  // damaged file itself.
  Settings::Open(file);
  Settings::SetInt("AimBoost", 2);
  Settings::SetInt("Gems", 7);
  Settings::SetInt("Lifes", 5);
  ASSERT_TRUE(Settings::Save());
  const std::string good = test::ReadRaw(file);
  // Cut inside the last entry ("Lifes"): the two complete ones before it can still be read.
  test::WriteRaw(file, good.substr(0, good.find("Lifes") + 12));

  eng::LogCapture log;
  Restart();
  EXPECT_EQ(Settings::GetInt("AimBoost"), 2);
  EXPECT_EQ(Settings::GetInt("Gems"), 7);
  EXPECT_FALSE(Settings::HasKey("Lifes"));
  EXPECT_TRUE(log.Contains("readable values"));
}

TEST_F(SettingsTest, RepeatedDamageKeepsEveryDamagedCopy) {
  for (int round = 1; round <= 2; ++round) {
    // The restart of round 1 has moved the broken file aside, so round 2 damages a new one. Its
    // copy must take the next free number instead of replacing corrupt-1.
    test::WriteRaw(file, "{ broken " + std::to_string(round));
    Restart();
  }
  EXPECT_EQ(test::ReadRaw(folder / "settings.json.corrupt-1"), "{ broken 1");
  EXPECT_EQ(test::ReadRaw(folder / "settings.json.corrupt-2"), "{ broken 2");
}

TEST_F(SettingsTest, MalformedEntriesAreSkippedAndTheRestLoads) {
  // Six entries are refused: a text for an int, 10000000000 (above INT_MAX, 2147483647), a missing
  // type, a bare number, an unknown type, and 1e39 (above the largest float, about 3.4e38). Music
  // shows that a whole number is accepted for a float.
  test::WriteRaw(file, R"({
    "text as int": {"type": "int", "value": "x"},
    "too big": {"type": "int", "value": 10000000000},
    "no type": {"value": 3},
    "bare": 5,
    "unknown type": {"type": "bool", "value": true},
    "float too big": {"type": "float", "value": 1e39},
    "Gems": {"type": "int", "value": 3},
    "Music": {"type": "float", "value": 1}
  })");
  eng::LogCapture log;
  Restart();
  EXPECT_EQ(Settings::GetInt("Gems"), 3);
  EXPECT_EQ(Settings::GetFloat("Music"), 1.0f);
  for (const char* key : {"text as int", "too big", "no type", "bare", "unknown type", "float too big"})
    EXPECT_FALSE(Settings::HasKey(key)) << key;
  EXPECT_TRUE(log.Contains("6 malformed entries"));
  EXPECT_FALSE(fs::exists(folder / "settings.json.corrupt-1"));  // the file itself is sound
}

// A file that is there but cannot be read says nothing about its contents: it is kept as it
// is, the run plays with the backup's values, and nothing is saved over either file.
TEST_F(SettingsTest, UnreadableFileIsKeptAndNothingIsSavedOverIt) {
  struct Case {
    const char* name;
    std::function<void()> makeUnreadable;
    std::function<void()> undo;
  };
  const std::vector<Case> cases{
      {"a folder in its place",
       [&] {
         // The file has to go first, since its name is needed for the folder.
         fs::remove(file);
         test::WriteRaw(file / "inside", "x");
       },
       [&] { fs::remove_all(file); }},
      {"no read permission",  // an administrator reads everything: then it reads as good
       [&] { fs::permissions(file, fs::perms::none); },
       [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::Reset();
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    Settings::Open(file);
    Settings::SetInt("Gems", 100);
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("Gems", 120);
    ASSERT_TRUE(Settings::Save());  // the backup holds 100
    c.makeUnreadable();
    // Asks whether this very process can still read the file. If it can, the case has nothing to
    // show, and the permissions are put back before moving on.
    if (c.name == std::string("no read permission") && ::access(file.c_str(), R_OK) == 0) {
      c.undo();
      continue;
    }

    eng::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("cannot be read")) << "no warning";
    EXPECT_FALSE(log.Contains("damaged"));
    // The backup's value: the newer 120 sits in the file that cannot be read.
    EXPECT_EQ(Settings::GetInt("Gems"), 100);
    EXPECT_FALSE(Settings::Writable());
    Settings::SetInt("Gems", 130);
    // A save now would replace the stored 120 with progress that was built on the older 100, so it
    // has to be refused.
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(log.Contains("Settings not saved"));
    EXPECT_FALSE(fs::exists(folder / "settings.json.corrupt-1"));

    // Readable again, the file still holds the progress of before.
    c.undo();
    // Undoing the folder case removes the folder and leaves no main file, so there is no earlier
    // progress to check.
    if (!fs::exists(file)) continue;
    Restart();
    EXPECT_EQ(Settings::GetInt("Gems"), 120);
    EXPECT_TRUE(Settings::Writable());
  }
}

TEST_F(SettingsTest, FileFarLargerThanAnyStoreIsDamageAndNotRead) {
  Settings::Open(file);
  Settings::SetInt("Gems", 5);
  ASSERT_TRUE(Settings::Save());
  Settings::SetInt("Gems", 6);
  ASSERT_TRUE(Settings::Save());
  // Grows the file to 1073741824 bytes, so that its size alone must mark it as damage.
  fs::resize_file(file, std::uintmax_t{1} << 30);  // sparse: nothing is written

  eng::LogCapture log;
  Restart();
  EXPECT_TRUE(log.Contains("larger than the limit"));
  EXPECT_EQ(Settings::GetInt("Gems"), 5);  // from the backup
  EXPECT_EQ(fs::file_size(folder / "settings.json.corrupt-1"), std::uintmax_t{1} << 30);
}

TEST_F(SettingsTest, SettingsFileIsReadableByItsOwnerOnly) {
  // A file written before files were kept private loses the others' access at the next start.
  test::WriteRaw(file, "{\"Gems\": {\"type\": \"int\", \"value\": 3}}");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  // Opening alone, before any save, has to narrow the mode from 0644 to 0600.
  Restart();
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  Settings::SetString("zendraUserData", "account record");
  ASSERT_TRUE(Settings::Save());
  // The save makes a new main file and keeps the old one as the backup, so both have to be
  // private.
  for (const auto& path : {file, backup}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// The decoder meets each entry once (its time is linear in the text) and still keeps every
// whole entry before a tear.
TEST(SettingsCodecTest, DecodeKeepsWholeEntriesBeforeATearAndJudgesTheWholeText) {
  // complete means that the text is one whole root object with nothing after it, even if entries
  // in it were skipped. skipped counts malformed entries that could be passed over whole; an entry
  // cut off by a tear is not counted.
  struct Case {
    const char* name;
    std::string text;
    bool complete;
    std::map<std::string, int> ints;
    int skipped;
  };
  // The first seven characters are the key and its colon, so substr(7) leaves the bare entry
  // object for the case with an array as root.
  const std::string gems = R"("Gems": {"type": "int", "value": 3})";
  const std::vector<Case> cases{
      {"empty object", "{}", true, {}, 0},
      {"one entry", "{" + gems + "}", true, {{"Gems", 3}}, 0},
      {"nested value skipped, later entry kept",
       R"({"a": {"type": "int", "value": [1, {"b": [2, 3]}]}, )" + gems + "}", true, {{"Gems", 3}}, 1},
      {"entry that is an array", R"({"a": [{"type": "int", "value": 1}], )" + gems + "}", true, {{"Gems", 3}}, 1},
      {"last of a repeated key wins", "{" + gems + R"(, "Gems": {"type": "int", "value": 4}})", true, {{"Gems", 4}}, 0},
      {"torn inside a nested value", "{" + gems + R"(, "b": {"type": "int", "value": [1, {"c": )", false, {{"Gems", 3}}, 0},
      {"torn after a key", "{" + gems + R"(, "b")", false, {{"Gems", 3}}, 0},
      {"trailing text", "{" + gems + "} {}", false, {{"Gems", 3}}, 0},
      {"root is an array", "[" + gems.substr(7) + "]", false, {}, 0},
      {"root is a number", "12", false, {}, 0},
      {"nothing", "", false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decoded = eng::settings_codec::Decode(c.text);
    EXPECT_EQ(decoded.complete, c.complete);
    EXPECT_EQ(decoded.skipped, c.skipped);
    std::map<std::string, int> ints;
    for (const auto& [key, value] : decoded.values)
      if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    EXPECT_EQ(ints, c.ints);
    // The map above takes ints alone; comparing the sizes catches a stray value of another type.
    EXPECT_EQ(decoded.values.size(), c.ints.size());
  }
}

}  // namespace
