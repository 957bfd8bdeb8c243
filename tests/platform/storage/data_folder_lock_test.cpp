/*
 * Checks that one process at a time owns a data folder, using a real second process as the rival.
 * The child runs FirstCopy, which takes the folder through Settings::Open and reports over the
 * shared flags; the test process then opens the same file and checks what it may still write. The
 * child has to hold the folder before the test opens it, so the two-process tests wait for the
 * flag first. The last two tests call the lock functions directly, within one process.
 */
#include "platform/storage/data_folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"
#include "platform/storage/settings.h"
#include "child_process.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Settings;

// Both processes poll these flags through test::Shared: the child writes locked, the test writes
// release.
struct Handshake {
  std::atomic<int> locked{0};  // the first copy holds the folder
  std::atomic<int> release{0};  // the test is done with it
};

// The first copy of the game: opens the settings (taking the folder), then waits to be told to
// end; a kill ends it just as well.
int FirstCopy(const fs::path& file, Handshake& h) {
  Settings::Reset();
  Settings::Open(file);
  if (!Settings::Writable()) return 3;
  // Set after Writable() has confirmed the lock, so a test that sees 1 can count on the folder
  // being held.
  h.locked = 1;
  while (!h.release) ::usleep(1000);
  return 0;
}

void WaitUntilLocked(const Handshake& h) {
  for (int i = 0; i < 10000 && !h.locked; ++i) ::usleep(1000);
  ASSERT_TRUE(h.locked) << "the first copy never took the folder";
}

class DataFolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    test::WriteRaw(file, "{\"Gems\": {\"type\": \"int\", \"value\": 7}}\n");
  }
  void TearDown() override { Settings::Reset(); }

  test::TempFolder folder;
  // Built from folder, so it has to stay declared after it.
  fs::path file = folder / "settings.json";
};

TEST_F(DataFolderLockTest, SecondCopyOnAHeldFolderSaysSoAndRunsWithoutSaving) {
  test::Shared<Handshake> h;
  test::ChildProcess first([&] { return FirstCopy(file, *h); });
  WaitUntilLocked(*h);
  const std::string before = test::ReadRaw(file);

  eng::LogCapture log;
  Settings::Open(file);
  EXPECT_TRUE(log.Contains("is in use by another copy of the game (process " +
                           std::to_string(first.pid()) + "); this one runs without saving"));
  EXPECT_EQ(Settings::GetInt("Gems"), 7);  // it still plays with the stored progress
  EXPECT_FALSE(Settings::Writable());
  Settings::SetInt("Gems", 8);
  EXPECT_FALSE(Settings::Save());
  EXPECT_FALSE(Settings::Save());
  EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                          [](const auto& line) { return line.text.starts_with("Settings not saved"); }),
            1)
      << "one warning, not one per flush";
  EXPECT_FALSE(eng::WriteFileAtomic(folder / "save.json", "{}"));  // the save file neither
  EXPECT_EQ(test::ReadRaw(file), before);
  EXPECT_FALSE(fs::exists(folder / "save.json"));

  // Must come before Wait: the child loops until it sees this flag.
  h->release = 1;
  EXPECT_EQ(first.Wait(), 0);
  // The next start, after the first copy has gone, owns the folder.
  Settings::Reset();
  Settings::Open(file);
  EXPECT_TRUE(Settings::Writable());
  Settings::SetInt("Gems", 9);
  EXPECT_TRUE(Settings::Save());
}

TEST_F(DataFolderLockTest, AKilledHolderLeavesTheFolderFree) {
  test::Shared<Handshake> h;
  test::ChildProcess first([&] { return FirstCopy(file, *h); });
  WaitUntilLocked(*h);
  first.Kill();
  // Death by a signal is reported as the negative signal number, which tells it from an exit code
  // such as 3.
  EXPECT_EQ(first.Wait(), -SIGKILL);

  Settings::Open(file);
  EXPECT_TRUE(Settings::Writable());
  EXPECT_EQ(eng::DataFolderLockState(folder.path()), eng::FolderLock::Owned);
}

TEST_F(DataFolderLockTest, OneProcessAskingTwiceKeepsItsLock) {
  EXPECT_EQ(eng::LockDataFolder(folder.path()), eng::FolderLock::Owned);
  // Another spelling of the path must find the lock already held, not count as a second folder.
  EXPECT_EQ(eng::LockDataFolder(folder / "." / ""), eng::FolderLock::Owned);  // the same folder
  EXPECT_TRUE(eng::WriteFileAtomic(folder / "save.json", "{}"));
  eng::UnlockDataFolders();
  EXPECT_EQ(eng::DataFolderLockState(folder.path()), std::nullopt);
}

TEST_F(DataFolderLockTest, NewDataFolderIsMadeForItsOwnerOnly) {
  // Neither level exists yet, so locking has to create both.
  const fs::path fresh = folder / "new" / "cubrescue";
  EXPECT_EQ(eng::LockDataFolder(fresh), eng::FolderLock::Owned);
  EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_all);
  eng::UnlockDataFolders();
}

}  // namespace
