/*
 * Checks how an asset path is turned into a file's text: which extension and which root win, which
 * paths are refused, and what is logged when nothing is returned. The tests write small files into
 * a temporary folder, load them through the static Assets class and compare the text. Assets keeps
 * its roots between calls, so each test starts and ends with a reset. A LogCapture has to exist
 * before the load whose messages it checks.
 */
#include "platform/storage/assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/core/log.h"
#include "support/file_helpers.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using eng::Assets;

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::Reset();
    Assets::SetBaseRoot(base);
  }
  void TearDown() override { Assets::Reset(); }

  test::TempFolder folder;
  // Members are built in the order they are declared, so folder must stay above the two paths made
  // from it.
  fs::path base = folder / "assets";
  fs::path overlay = folder / "mod";
};

// Levels/12 exists with both extensions, which shows that .txt is preferred to .json.
TEST_F(AssetsTest, PathWithoutExtensionFindsTxtThenJsonThenTheExactName) {
  test::WriteRaw(base / "Levels/12.txt", "txt");
  test::WriteRaw(base / "Levels/12.json", "json");
  test::WriteRaw(base / "Configs/AppConfig.json", "json only");
  test::WriteRaw(base / "Lang/en", "no extension");
  test::WriteRaw(base / "Lang/zh.txt", "named with extension");
  EXPECT_EQ(Assets::LoadText("Levels/12"), "txt");
  EXPECT_EQ(Assets::LoadText("Configs/AppConfig"), "json only");
  EXPECT_EQ(Assets::LoadText("Lang/en"), "no extension");
  EXPECT_EQ(Assets::LoadText("Lang/zh.txt"), "named with extension");
}

// The order of the roots counts before the order of the extensions. Levels/2 is in all three roots
// and comes from the first one listed; Levels/3 is in no overlay and falls through to the base.
TEST_F(AssetsTest, OverlaysWinOverTheBaseInTheirOrder) {
  const fs::path second = folder / "mod2";
  test::WriteRaw(base / "Levels/1.txt", "base 1");
  test::WriteRaw(base / "Levels/2.txt", "base 2");
  test::WriteRaw(base / "Levels/3.txt", "base 3");
  test::WriteRaw(overlay / "Levels/1.json", "mod 1");  // a weaker extension still wins
  test::WriteRaw(overlay / "Levels/2.txt", "mod 2");
  test::WriteRaw(second / "Levels/2.txt", "mod2 2");
  Assets::SetRoots({overlay, second});
  EXPECT_EQ(Assets::LoadText("Levels/1"), "mod 1");
  EXPECT_EQ(Assets::LoadText("Levels/2"), "mod 2");
  EXPECT_EQ(Assets::LoadText("Levels/3"), "base 3");
}

TEST_F(AssetsTest, MissingAssetGivesNothingAndAWarningNamingIt) {
  fs::create_directories(base / "Levels" / "7");  // a folder is not an asset
  eng::LogCapture log;
  EXPECT_EQ(Assets::LoadText("Levels/999"), std::nullopt);
  EXPECT_EQ(Assets::LoadText("Levels/7"), std::nullopt);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("Levels/999"));
}

// Passing a fallback text turns the warning for a missing asset into an error that ends with that
// text. With a limit of 10 bytes the 100 byte file is refused, while the 2 byte one loads and logs
// nothing.
TEST_F(AssetsTest, AContentFileTheGameCanDoWithoutSaysWhatItUsesInstead) {
  test::WriteRaw(base / "Data/Big.json", std::string(100, 'x'));
  test::WriteRaw(base / "Data/Shop.json", "{}");
  struct Case { const char* path; const char* why; };
  for (const Case& c : {Case{"Data/None.json", "Data/None.json: the asset is missing; the shop uses its defaults"},
                        Case{"Data/Big.json", "Data/Big.json: "}}) {
    SCOPED_TRACE(c.path);
    eng::LogCapture log;
    EXPECT_EQ(Assets::LoadText(c.path, 10, "the shop uses its defaults"), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(log.Contains(c.why)) << log.lines()[0].text;
    EXPECT_TRUE(log.Contains("; the shop uses its defaults")) << log.lines()[0].text;
  }
  eng::LogCapture quiet;
  EXPECT_EQ(Assets::LoadText("Data/Shop.json", 10, "the shop uses its defaults"), "{}");
  EXPECT_TRUE(quiet.lines().empty());
}

TEST_F(AssetsTest, PathsThatLeaveTheRootsAreRefused) {
  // This file really exists one level above the base, so a path that climbed out would find it and
  // fail the test, instead of passing because nothing was there.
  test::WriteRaw(folder / "secret.txt", "outside");
  test::WriteRaw(base / "Levels/..notes.txt", "inside");
  Assets::SetRoots({overlay});
  for (const char* path : {"../secret", "Levels/../../secret", "..", "/etc/hostname", "..\\secret",
                           "Levels\\..\\..\\secret", ""}) {
    SCOPED_TRACE(path);
    eng::LogCapture log;
    EXPECT_EQ(Assets::LoadText(path), std::nullopt);
    ASSERT_EQ(log.lines().size(), 1u);
    // A refused path is an error, unlike a missing asset, which is only a warning.
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_TRUE(log.Contains(path));
  }
  EXPECT_EQ(Assets::LoadText("Levels/..notes"), "inside");  // ".." only as a whole segment
  EXPECT_EQ(Assets::LoadText("./Levels/..notes"), "inside");
}

TEST_F(AssetsTest, ByteOrderMarkIsDropped) {
  test::WriteRaw(base / "Lang/zh.txt", "\xEF\xBB\xBF{\"k\":\"v\"}");
  EXPECT_EQ(Assets::LoadText("Lang/zh"), "{\"k\":\"v\"}");
}

TEST(AssetsBaseTest, BaseComesFromTheEnvironmentElseTheSourceTree) {
  Assets::Reset();
  ::unsetenv("CUBRESCUE_ASSETS");
  EXPECT_EQ(Assets::BaseRoot(), fs::path(CUBRESCUE_SOURCE_DIR) / "assets");

  test::TempFolder folder;
  test::WriteRaw(folder / "Levels/1.txt", "from env");
  ::setenv("CUBRESCUE_ASSETS", folder.path().c_str(), 1);
  // BaseRoot was already asked above and no reset follows, so this passes only if the variable is
  // looked up again for the load.
  EXPECT_EQ(Assets::LoadText("Levels/1"), "from env");
  ::unsetenv("CUBRESCUE_ASSETS");
  Assets::Reset();
}

}  // namespace
