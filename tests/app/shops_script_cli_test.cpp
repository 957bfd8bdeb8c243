// The map's wheel and gem video from the outside, as a player drives them with --script and
// --ads: a watched video spins the wheel and stores its prize and the day's count; the sixth spin
// of a day is refused; the next calendar day (--now) brings five spins back; a video closed early
// and a run without videos grant nothing.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "support/offline_configs.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// One spin: open the wheel, spin, sit through the stand-in's video (load 1 s, video 6 s, close
// 0.5 s) and the three-second turn, take the prize's notice away, close the wheel.
constexpr const char* kSpin = "tap Wheel\nwait 0.5\ntap Spin\nwait 11\ntap OK\nwait 0.5\ntap Close\nwait 0.5\n";

class ShopsScriptCli : public ::testing::Test {
 protected:
  // Runs the program headless on the test's data folder (kept between runs) with a script.
  int Run(const std::string& script, const std::string& extra) {
    std::ofstream(folder / "script.txt") << script;
    const std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless --frames 20000 --data-dir " + (folder / "data").string() + " --script " +
                            (folder / "script.txt").string() + " " + extra + " > " + (folder / "out.txt").string() +
                            " 2> " + (folder / "err.txt").string();
    const int rc = std::system(cmd.c_str());
    err = Read(folder / "err.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  int Stored(const std::string& key) const {
    const auto j = nlohmann::json::parse(Read(folder / "data" / "settings.json"), nullptr, false);
    if (j.is_discarded() || !j.contains(key)) return -1;
    return j[key]["value"].get<int>();
  }
  // Gems and boosts owned, which a prize raises.
  int Goods() const { return Stored("Gems") + Stored("AimBoost") + Stored("ColorBallBoost") + Stored("ExtraSwitchBallsBoost"); }

  test::TempFolder folder;
  std::string err;
};

TEST_F(ShopsScriptCli, FiveSpinsADayEachGrantedAndStoredThenTheNextDayFiveMore) {
  const std::string day = "--ads fill --now \"2026-12-24 10:00:00\"";
  ASSERT_EQ(Run(std::string("wait 1.5\n") + kSpin + "quit\n", day), 0) << err;
  EXPECT_EQ(Stored("LuckTable"), 4);
  const int afterOne = Goods();
  EXPECT_GT(afterOne, 20) << "the first launch's 20 gems and the prize";

  std::string four = "wait 1.5\n";
  for (int i = 0; i < 4; ++i) four += kSpin;
  // The sixth spin of the day: the tomorrow notice (its OK button shows), no video, no prize.
  ASSERT_EQ(Run(four + "tap Wheel\nwait 0.5\ntap Spin\nwait 0.5\ntap OK\nwait 11\nquit\n", day), 0) << err;
  EXPECT_EQ(Stored("LuckTable"), 0);
  EXPECT_GT(Goods(), afterOne + 3) << "four more prizes";
  const int spent = Goods();

  ASSERT_EQ(Run("tap Wheel\nwait 0.5\nquit\n", "--ads fill --now \"2026-12-24 23:59:00\""), 0) << err;
  EXPECT_EQ(Stored("LuckTable"), 0) << "still the same day";
  ASSERT_EQ(Run("tap Wheel\nwait 0.5\nquit\n", "--ads fill --now \"2026-12-25 00:00:30\""), 0) << err;
  EXPECT_EQ(Stored("LuckTable"), 5) << "a new calendar day";
  EXPECT_EQ(Goods(), spent);
}

TEST_F(ShopsScriptCli, AVideoClosedEarlyOrMissingGrantsNothing) {
  ASSERT_EQ(Run(std::string("wait 1.5\ntap Wheel\nwait 0.5\ntap Spin\nwait 12\ntap Close\nwait 0.5\n") +
                    "tap FreeGems\nwait 12\nquit\n",
                "--ads early-close"),
            0)
      << err;
  EXPECT_EQ(Stored("LuckTable"), 5);
  EXPECT_EQ(Stored("GemsVideo"), 5);
  EXPECT_EQ(Goods(), 20);
  // No ad network at all (no --ads, no configuration server): the no-video notice and its OK.
  ASSERT_EQ(Run("tap FreeGems\nwait 0.5\ntap OK\nwait 0.5\ntap Wheel\nwait 0.5\ntap Spin\nwait 0.5\ntap OK\nquit\n", ""), 0)
      << err;
  EXPECT_EQ(Goods(), 20);
  EXPECT_EQ(Stored("LuckTable"), 5);
}

}  // namespace
