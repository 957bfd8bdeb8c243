/*
 * Checks the static Device interface: where the data folder lies, how the device id is stored
 * there, the system texts and the run-state flags. Device keeps its state for the whole process,
 * so the tests call Reset both to isolate themselves and to imitate a new run of the program. What
 * must survive such a run is read back from files in a temporary folder.
 */
#include "platform/device/device.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/env_guard.h"
#include "platform/core/log.h"
#include "platform/device/device_id.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Device;

// The folder is a member, so each test gets its own, and it still exists while TearDown resets
// Device.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
  test::TempFolder folder;
};

TEST_F(DeviceTest, DataFolderFollowsXdgThenHomeAndIsCreatedOnFirstUse) {
  test::EnvGuard env{"XDG_DATA_HOME", "HOME"};
  test::EnvGuard::Set("HOME", (folder / "home").string());
  test::EnvGuard::Set("XDG_DATA_HOME", (folder / "xdg").string());
  EXPECT_EQ(Device::DataFolder(), folder / "xdg" / "cubrescue");
  EXPECT_TRUE(fs::is_directory(folder / "xdg" / "cubrescue"));
  // Made for its owner only: it holds the account record.
  EXPECT_EQ(fs::status(folder / "xdg" / "cubrescue").permissions() & fs::perms::all, fs::perms::owner_all);

  // Forgets the folder settled above, so that the next DataFolder call has to look at the
  // environment again.
  Device::Reset();
  test::EnvGuard::Set("XDG_DATA_HOME", "relative/path");  // ignored, as the XDG rules say
  EXPECT_EQ(Device::DataFolder(), folder / "home" / ".local" / "share" / "cubrescue");
  EXPECT_TRUE(fs::is_directory(folder / "home" / ".local" / "share" / "cubrescue"));

  // An explicit folder is used exactly as given, with no application name appended, and its
  // missing parents are created. It replaces the folder already in use without a Reset.
  Device::SetDataFolder(folder / "custom" / "data");
  EXPECT_EQ(Device::DataFolder(), folder / "custom" / "data");
  EXPECT_TRUE(fs::is_directory(folder / "custom" / "data"));
}

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndReadBackOnLaterRuns) {
  Device::SetDataFolder(folder.path());
  const std::string id = Device::DeviceId();
  EXPECT_TRUE(eng::IsDeviceId(id)) << id;
  EXPECT_EQ(Device::DeviceId(), id);

  Device::Reset();  // a later run with the same folder
  // Reset has dropped the id from memory, so an equal id can only come from the file in this
  // folder.
  Device::SetDataFolder(folder.path());
  EXPECT_EQ(Device::DeviceId(), id);

  test::TempFolder other;
  // There is no Reset here: changing the folder alone must be enough to stop the earlier id from
  // being returned.
  Device::SetDataFolder(other.path());
  EXPECT_NE(Device::DeviceId(), id);  // another installation
}

TEST_F(DeviceTest, DamagedDeviceIdFileIsReplaced) {
  // A valid id is exactly 32 lowercase hex digits. The entries break this by being empty, by other
  // text, by uppercase letters, and by having 33 and 31 digits.
  for (const char* damaged : {"", "not an id", "0123456789abcdef0123456789ABCDEF",
                              "0123456789abcdef0123456789abcdef0", "0123456789abcdef0123456789abcde"}) {
    SCOPED_TRACE(damaged);
    Device::Reset();
    Device::SetDataFolder(folder.path());
    test::WriteRaw(folder / "device_id", damaged);
    // The capture has to exist before DeviceId runs, because that call reads the file and logs the
    // damage.
    eng::LogCapture log;
    const std::string id = Device::DeviceId();
    EXPECT_TRUE(eng::IsDeviceId(id)) << id;
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(test::ReadRaw(folder / "device_id"), id + "\n");
  }
  // A hand-written file with a Windows line end is still accepted.
  Device::Reset();
  Device::SetDataFolder(folder.path());
  // The line end is not part of the id: the 32 digits come back without it.
  test::WriteRaw(folder / "device_id", "0123456789abcdef0123456789abcdef\r\n");
  EXPECT_EQ(Device::DeviceId(), "0123456789abcdef0123456789abcdef");
}

TEST_F(DeviceTest, NewIdentifiersDiffer) {
  const std::string a = eng::NewDeviceId();
  const std::string b = eng::NewDeviceId();
  EXPECT_TRUE(eng::IsDeviceId(a)) << a;
  EXPECT_NE(a, b);
}

TEST_F(DeviceTest, SystemTextsComeFromTheBuildAndTheKernel) {
  EXPECT_TRUE(std::regex_match(Device::ApplicationVersion(), std::regex(R"(\d+\.\d+\.\d+)")))
      << Device::ApplicationVersion();
  EXPECT_NE(Device::ApplicationVersion(), "0.0.0");  // the build's version reached the module
  EXPECT_TRUE(std::regex_match(Device::DeviceModel(), std::regex(R"(Desktop \S+)"))) << Device::DeviceModel();
  EXPECT_TRUE(std::regex_match(Device::OperatingSystem(), std::regex(R"(\S+ \S+ \S+)")))
      << Device::OperatingSystem();
}

TEST_F(DeviceTest, ResetRestoresTheStartUpState) {
  EXPECT_EQ(Device::TargetFrameRate(), 60);
  EXPECT_FALSE(Device::QuitRequested());
  EXPECT_FALSE(Device::IsPaused());
  EXPECT_TRUE(Device::HasFocus());

  // Every value is moved away from its default first, so a Reset that skipped one of them would
  // show below. Quit only records the request, and the process carries on.
  Device::SetTargetFrameRate(30);
  Device::Quit();
  Device::SetPaused(true);
  Device::SetFocused(false);
  EXPECT_EQ(Device::TargetFrameRate(), 30);
  EXPECT_TRUE(Device::QuitRequested());
  EXPECT_TRUE(Device::IsPaused());
  EXPECT_FALSE(Device::HasFocus());

  Device::Reset();
  EXPECT_EQ(Device::TargetFrameRate(), 60);
  EXPECT_FALSE(Device::QuitRequested());
  EXPECT_FALSE(Device::IsPaused());
  EXPECT_TRUE(Device::HasFocus());
}

}  // namespace
