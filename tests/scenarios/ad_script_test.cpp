// The program headless with --ads: an interstitial on a status entry (from the ad content laid
// over the game's) comes up during a level and a --script closes it by tapping its close button
// by name. The stand-in is set not to close ads by itself, so only the tap can end it, and game
// time stands still until then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
namespace fs = std::filesystem;

class AdScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_ad_script_" + std::to_string(::getpid()));
    fs::create_directories(dir / "assets" / "Data");
    std::ofstream(dir / "assets" / "Data" / "Ads.json") << R"({"adsEvents": [{"gameEvent": "Playing", "callsTreshold": 1}]})";
    std::ofstream(dir / "assets" / "Data" / "StandInAds.json") << R"({
      "sdk": {"mode": "fill", "autoClose": false},
      "offlineConfig": {"adLoadInterval": 30, "preloadAdAfterClose": true, "enableReenterAd": false,
        "adConfigs": [{"adID": "ironSource", "enableInterstitial": true, "enableReward": true}]}})";
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the script on level 2; returns the exit code and fills log with what the game logged.
  int Run(const std::string& script, std::string& log) {
    std::ofstream(dir / "script.txt") << script;
    const fs::path logFile = dir / "log.txt";
    const std::string cmd = "env -u DISPLAY -u CUBRESCUE_QUIET SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " CUBRESCUE_BINARY
                            " --headless --ads fill --level 2 --frames 3000 --assets-dir " + (dir / "assets").string() +
                            " --data-dir " + (dir / "data").string() + " --script " + (dir / "script.txt").string() +
                            " > /dev/null 2> " + logFile.string();
    const int rc = std::system(cmd.c_str());
    std::ifstream in(logFile);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return rc;
  }
  fs::path dir;
};

TEST_F(AdScript, TheScriptClosesTheInterstitialByItsButton) {
  std::string log;
  ASSERT_EQ(Run("tap AdClose\nwait 1\nquit\n", log), 0) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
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
  // The wait never ends while the ad holds game time: the frame budget runs out first.
  EXPECT_NE(Run("wait 2\nquit\n", log), 0);
  EXPECT_NE(log.find("script line 1: the run ended before this command was done"), std::string::npos);
  EXPECT_NE(log.find("InterstitialAdOpenedEvent"), std::string::npos);
  EXPECT_EQ(log.find("InterstitialAdClosedEvent"), std::string::npos);
}

}  // namespace
