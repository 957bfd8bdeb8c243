// The program headless with --ads, played by a --script:
//  - an interstitial on a status entry (from ad content laid over the game's) comes up during a
//    level and the script closes it by tapping its close button by name; the stand-in is set not
//    to close ads by itself, so only the tap ends it, and game time stands still until then;
//  - the level start panel's gift box opens only after a video watched to its end; a video
//    closed early or a failed show leave the panel as it was, and no video gives the notice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

// Runs the program headless in a temporary folder of its own.
class AdRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("cr_ad_script_" + std::to_string(::getpid()) + "_" + name);
    fs::create_directories(dir / "assets" / "Data");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the script with the given options; returns the exit code and fills log with what the
  // game logged.
  int Run(const std::string& options, const std::string& script, std::string& log) {
    std::ofstream(dir / "script.txt") << script;
    const fs::path logFile = dir / "log.txt";
    const std::string cmd = "env -u DISPLAY -u CUBRESCUE_QUIET SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless --report --frames 4000 " + options + " --assets-dir " + (dir / "assets").string() +
                            " --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                            " > " + (dir / "report.json").string() + " 2> " + logFile.string();
    const int rc = std::system(cmd.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), {});
    std::ifstream out(dir / "report.json");
    report.assign(std::istreambuf_iterator<char>(out), {});
    return rc;
  }
  static std::string Tail(const std::string& log) { return log.substr(log.size() > 3000 ? log.size() - 3000 : 0); }
  fs::path dir;
  std::string report;
};

class AdScript : public AdRun {
 protected:
  void SetUp() override {
    AdRun::SetUp();
    std::ofstream(dir / "assets" / "Data" / "Ads.json") << R"({"adsEvents": [{"gameEvent": "Playing", "callsTreshold": 1}]})";
    std::ofstream(dir / "assets" / "Data" / "StandInAds.json") << R"({
      "sdk": {"mode": "fill", "autoClose": false},
      "offlineConfig": {"adLoadInterval": 30, "preloadAdAfterClose": true, "enableReenterAd": false,
        "adConfigs": [{"adID": "ironSource", "enableInterstitial": true, "enableReward": true}]}})";
  }
  int Run(const std::string& script, std::string& log) { return AdRun::Run("--ads fill --level 2", script, log); }
};

TEST_F(AdScript, TheScriptClosesTheInterstitialByItsButton) {
  std::string log;
  ASSERT_EQ(Run("tap AdClose\nwait 1\nquit\n", log), 0) << Tail(log);
  const auto opened = log.find("InterstitialAdOpenedEvent");
  const auto tap = log.find("taps \"AdClose\"");
  const auto closed = log.find("InterstitialAdClosedEvent");
  ASSERT_NE(opened, std::string::npos);
  ASSERT_NE(tap, std::string::npos);
  ASSERT_NE(closed, std::string::npos);
  EXPECT_LT(opened, tap);
  EXPECT_LT(tap, closed);
}

TEST_F(AdScript, WithoutTheTapTheAdStaysAndTheGameWaits) {
  std::string log;
  // The ad holds game time: a script's wait counts the seconds that pass, and after ten of them
  // the level has not moved on (the level start and the way to the ad take under 5 s of game time).
  ASSERT_EQ(Run("wait 10\nquit\n", log), 0) << Tail(log);
  const auto at = report.find("\"simulatedSeconds\":");
  ASSERT_NE(at, std::string::npos) << report;
  EXPECT_LT(std::stod(report.substr(at + 19)), 5.0) << report;
  EXPECT_NE(log.find("InterstitialAdOpenedEvent"), std::string::npos);
  EXPECT_EQ(log.find("InterstitialAdClosedEvent"), std::string::npos);
}

struct GiftCase {
  const char* mode;
  const char* script;  // after the level start panel has opened
  bool opened;         // the gift box gave its prize
  const char* logged;  // a line the run must log
};

class GiftByVideo : public AdRun, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftByVideo, TheGiftBoxOpensOnlyAfterAWatchedVideo) {
  const GiftCase& c = GetParam();
  std::string log;
  ASSERT_EQ(Run(std::string("--ads ") + c.mode, std::string("tap level:1\nwait 1.5\ntap gift\n") + c.script, log), 0)
      << Tail(log);
  EXPECT_EQ(log.find("Gift box of level 1: drawn") != std::string::npos, c.opened) << Tail(log);
  EXPECT_NE(log.find(c.logged), std::string::npos) << Tail(log);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GiftByVideo,
    ::testing::Values(
        GiftCase{"fill", "tap AdClose\nwait 2\nquit\n", true, "RewardedVideoAdRewardedEvent"},
        // The viewer skips at half the countdown: the panel stays, Play still takes the player on.
        GiftCase{"early-close", "tap AdClose\nwait 2\ntap Play\nquit\n", false, "RewardedVideoAdClosedEvent"},
        GiftCase{"show-fail", "wait 8\ntap Play\nquit\n", false, "RewardedVideoAdShowFailedEvent"},
        GiftCase{"nofill", "tap OK\nwait 0.5\ntap Play\nquit\n", false, "No ads to show"}),
    [](const ::testing::TestParamInfo<GiftCase>& info) {
      std::string n = info.param.mode;
      std::erase(n, '-');
      return n;
    });

}  // namespace
