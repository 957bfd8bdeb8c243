#include "platform/storage/data_files.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFilesTest, AtomicWriteReplacesTheFileAndLeavesNoTempBehind) {
  test::TempFolder folder;
  const fs::path file = folder / "nested" / "save.json";
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(eng::WriteFileAtomic(file, "{\"levels\":[]}"));  // creates the missing folder
  ASSERT_TRUE(eng::WriteFileAtomic(file, binary));
  EXPECT_EQ(eng::ReadFile(file), binary);
  EXPECT_FALSE(fs::exists(folder / "nested" / "save.json.tmp"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "nested"), fs::directory_iterator()), 1);
}

TEST(DataFilesTest, ReadingAMissingFileGivesNothing) {
  test::TempFolder folder;
  EXPECT_EQ(eng::ReadFile(folder / "absent"), std::nullopt);
  EXPECT_EQ(eng::ReadFile(folder.path()), std::nullopt);  // a folder is not a file
}

TEST(DataFilesTest, WriteWithBackupKeepsThePreviousFile) {
  test::TempFolder folder;
  const fs::path file = folder / "settings.json";
  const fs::path backup = folder / "settings.json.bak";
  ASSERT_TRUE(eng::WriteFileAtomic(file, "first", backup));
  EXPECT_FALSE(fs::exists(backup));  // nothing to keep yet
  ASSERT_TRUE(eng::WriteFileAtomic(file, "second", backup));
  ASSERT_TRUE(eng::WriteFileAtomic(file, "third", backup));
  EXPECT_EQ(test::ReadRaw(file), "third");
  EXPECT_EQ(test::ReadRaw(backup), "second");
}

TEST(DataFilesTest, FailedWriteIsReportedAndLeavesTheOldFile) {
  test::TempFolder folder;
  eng::LogCapture log;
  // The parent "folder" is a plain file: the temp file cannot be created.
  test::WriteRaw(folder / "plain", "x");
  EXPECT_FALSE(eng::WriteFileAtomic(folder / "plain" / "save.json", "data"));
  EXPECT_TRUE(log.Contains("Cannot create"));

  // The target is a non-empty folder: the rename fails and the temp file is cleaned up.
  fs::create_directories(folder / "target" / "inside");
  log.Clear();
  EXPECT_FALSE(eng::WriteFileAtomic(folder / "target", "data"));
  EXPECT_TRUE(log.Contains("Cannot replace"));
  EXPECT_TRUE(fs::is_directory(folder / "target" / "inside"));
  EXPECT_FALSE(fs::exists(folder / "target.tmp"));
}

TEST(DataFilesTest, SetAsideNeverOverwritesAnEarlierDamagedCopy) {
  test::TempFolder folder;
  const fs::path file = folder / "save.json";
  for (const char* content : {"one", "two", "three"}) {
    test::WriteRaw(file, content);
    ASSERT_TRUE(eng::SetAsideCorrupt(file).has_value());
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(test::ReadRaw(folder / "save.json.corrupt-1"), "one");
  EXPECT_EQ(test::ReadRaw(folder / "save.json.corrupt-3"), "three");
}

}  // namespace
