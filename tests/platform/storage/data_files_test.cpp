/*
 * Checks the file layer under the saves and settings: whole-file replacement with an optional
 * backup, reads with a size limit, clean-up of abandoned temporary files and the setting aside of
 * damaged files. Most tests write through WriteFileAtomic, then look at the contents and count the
 * folder's entries, since a forgotten temporary file shows up only in that count. One test forks
 * two writers to run against a reader in the parent. The folder lock outlives the call that takes
 * it, so the test that locks must also unlock.
 */
#include "platform/storage/data_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "child_process.h"
#include "platform/storage/data_folder_lock.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFilesTest, AtomicWriteReplacesTheFileAndLeavesNoTempBehind) {
  test::TempFolder folder;
  const fs::path file = folder / "nested" / "save.json";
  // The length is given because the string holds a zero byte, at which the plain constructor would
  // stop. The bytes must come back unchanged, with no text conversion.
  const std::string binary("a\0b\xff\n", 5);
  ASSERT_TRUE(eng::WriteFileAtomic(file, "{\"levels\":[]}"));  // creates the missing folder
  ASSERT_TRUE(eng::WriteFileAtomic(file, binary));
  EXPECT_EQ(eng::ReadFile(file), binary);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder / "nested"), fs::directory_iterator()), 1);
}

TEST(DataFilesTest, ReadingAMissingFileGivesNothing) {
  test::TempFolder folder;
  EXPECT_EQ(eng::ReadFile(folder / "absent"), std::nullopt);
  EXPECT_EQ(eng::ReadFile(folder.path()), std::nullopt);  // a folder is not a file
}

TEST(DataFilesTest, LimitedReadTellsMissingUnreadableAndTooLargeApart) {
  test::TempFolder folder;
  test::WriteRaw(folder / "small", "12345");
  test::WriteRaw(folder / "sparse", "");
  // Growing the file this way normally leaves a hole, so it reports a gigabyte without filling the
  // disk.
  fs::resize_file(folder / "sparse", std::uintmax_t{1} << 30);  // a gigabyte that is never read
  test::WriteRaw(folder / "plain", "x");
  struct Case {
    const char* name;
    fs::path path;
    std::size_t limit;
    eng::ReadStatus status;
    std::string bytes;
  };
  // The limit is inclusive: 5 bytes pass a limit of 5 and fail a limit of 4. /dev/zero never ends,
  // so the read itself has to stop at the limit. A path below a plain file counts as missing,
  // since nothing can exist there, but a folder exists and cannot be read as a file, so it is a
  // failure.
  const std::vector<Case> cases{
      {"at the limit", folder / "small", 5, eng::ReadStatus::Ok, "12345"},
      {"one byte over", folder / "small", 4, eng::ReadStatus::TooLarge, ""},
      {"a gigabyte", folder / "sparse", 1 << 20, eng::ReadStatus::TooLarge, ""},
      {"a device without end", "/dev/zero", 1 << 20, eng::ReadStatus::TooLarge, ""},
      {"missing", folder / "absent", 100, eng::ReadStatus::Missing, ""},
      {"below a plain file", folder / "plain" / "x", 100, eng::ReadStatus::Missing, ""},
      {"a folder", folder.path(), 100, eng::ReadStatus::Failed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto started = std::chrono::steady_clock::now();
    const eng::FileRead read = eng::ReadFileLimited(c.path, c.limit);
    EXPECT_EQ(read.status, c.status);
    EXPECT_EQ(read.bytes, c.bytes);
    // An error text is present exactly when the status is not Ok.
    EXPECT_EQ(read.error.empty(), c.status == eng::ReadStatus::Ok) << read.error;
    // Refused before reading: far less than the seconds a gigabyte would take.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

TEST(DataFilesTest, WrittenFilesAndBackupsAreTheOwnersOnly) {
  test::TempFolder folder;
  const fs::path file = folder / "settings.json";
  const fs::path backup = folder / "settings.json.bak";
  test::WriteRaw(file, "older build");
  // The old file starts out readable by group and others. Neither the new file nor the backup that
  // keeps the old contents may carry that mode on.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  ASSERT_TRUE(eng::WriteFileAtomic(file, "new", backup));
  for (const auto& path : {file, backup}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
  }
}

// Two programs writing one file: each write has its own temporary file, so every write
// succeeds and a reader always finds one whole version, never an empty or mixed file.
TEST(DataFilesTest, TwoProgramsWritingOneFileNeverShareATemporaryFile) {
  test::TempFolder folder;
  const fs::path file = folder / "save.json";
  // Each version is one repeated letter, so a read that mixes the two, or is cut short, equals
  // neither string and counts as torn.
  const std::string a(16384, 'a'), b(16384, 'b');
  // The file must exist before the writers start, or an early read would find it missing and count
  // as torn.
  ASSERT_TRUE(eng::WriteFileAtomic(file, a));
  constexpr int kWrites = 300;
  const auto writer = [&](const std::string& content) {
    // The references stay valid because a, b and file outlive both children, and each child works
    // on its own copy of the parent's memory. The result becomes the child's exit code, so 0 means
    // that all 300 writes succeeded.
    return [&file, &content] {
      int failures = 0;
      for (int i = 0; i < kWrites; ++i) failures += eng::WriteFileAtomic(file, content) ? 0 : 1;
      return failures > 0 ? 1 : 0;
    };
  };
  // The child starts in the constructor, so both writers are already running while the parent
  // reads.
  test::ChildProcess first(writer(a));
  test::ChildProcess second(writer(b));
  int reads = 0, torn = 0;
  for (int i = 0; i < 2000; ++i, ++reads) {
    const eng::FileRead read = eng::ReadFileLimited(file, 1 << 20);
    if (!read.ok() || (read.bytes != a && read.bytes != b)) ++torn;
  }
  EXPECT_EQ(first.Wait(), 0) << "a write of the first program failed";
  EXPECT_EQ(second.Wait(), 0) << "a write of the second program failed";
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // Only save.json may remain after the 600 writes.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(DataFilesTest, FirstWriteUnderTheFolderLockClearsWhatADeadWriterLeft) {
  test::TempFolder folder;
  const fs::path file = folder / "save.json";
  test::WriteRaw(folder / "save.json.tmp-99999-0", "half");
  test::WriteRaw(folder / "save.json.bak.tmp-99999-1", "half");
  test::WriteRaw(folder / "save.json.tmp", "fixed name of older builds");
  test::WriteRaw(folder / "settings.json.tmp-99999-0", "another file's");

  // Without the lock a temporary could be another program's write in progress: kept.
  ASSERT_TRUE(eng::WriteFileAtomic(file, "1", folder / "save.json.bak"));
  EXPECT_TRUE(fs::exists(folder / "save.json.tmp-99999-0"));

  // Owning the folder means that no other program is writing there, so leftover temporaries can be
  // removed. The clean-up covers the names of the file and of its backup, but not those of
  // settings.json, which belong to another file's writes.
  ASSERT_EQ(eng::LockDataFolder(folder.path()), eng::FolderLock::Owned);
  ASSERT_TRUE(eng::WriteFileAtomic(file, "2", folder / "save.json.bak"));
  EXPECT_FALSE(fs::exists(folder / "save.json.tmp-99999-0"));
  EXPECT_FALSE(fs::exists(folder / "save.json.bak.tmp-99999-1"));
  EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));
  EXPECT_TRUE(fs::exists(folder / "settings.json.tmp-99999-0"));
  EXPECT_EQ(test::ReadRaw(file), "2");
  EXPECT_EQ(test::ReadRaw(folder / "save.json.bak"), "1");
  // The lock is not tied to a local object, so without this call it would still be held when later
  // tests run.
  eng::UnlockDataFolders();
}

// The backup is one version behind: after the third write it holds the second, and the first is
// gone.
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

// A write stopped after the backup became a second name of the main file: the next write
// keeps that backup and leaves no temporary name behind.
TEST(DataFilesTest, BackupThatIsAlreadyTheMainFileLeavesNoTemporary) {
  test::TempFolder folder;
  const fs::path file = folder / "settings.json";
  const fs::path backup = folder / "settings.json.bak";
  test::WriteRaw(file, "one");
  // On POSIX, renaming one name of a file onto another name of the same file does nothing and
  // leaves both. A temporary link renamed onto this backup would therefore stay behind, which the
  // count of two entries at the end would show.
  fs::create_hard_link(file, backup);
  ASSERT_TRUE(eng::WriteFileAtomic(file, "two", backup));
  EXPECT_EQ(test::ReadRaw(file), "two");
  EXPECT_EQ(test::ReadRaw(backup), "one");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);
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
  // The temporary file can be created here, and the failure comes only at the rename, so this also
  // covers the clean-up after a late error.
  EXPECT_FALSE(eng::WriteFileAtomic(folder / "target", "data"));
  EXPECT_TRUE(log.Contains("Cannot replace"));
  EXPECT_TRUE(fs::is_directory(folder / "target" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2);  // plain, target
}

// The same name is damaged three times, and each copy gets the next free number: "one" goes to
// corrupt-1 and "three" to corrupt-3. The original name is free again afterwards.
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
