// `cubrescue --script FILE` from the outside: a bad script stops the program with code 2 and the
// line before anything starts; a good one plays through the game, repeats byte for byte
// (pictures included), and --lang sets the texts and the report's "lang".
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

// The members out and err hold the last run only, as each Run overwrites both files and both
// strings. A test that compares two runs has to copy the first output before it starts the second.
class ScriptCli : public ::testing::Test {
 protected:
  // Runs the program headless with a fresh data folder per run; stdout and stderr are kept.
  int Run(const std::string& args, const std::string& locale = "C") {
    // Counting up before the name is built gives data1, data2 and so on, so no run in a test sees
    // what an earlier one saved.
    ++runs;
    const fs::path data = folder / ("data" + std::to_string(runs));
    // LC_ALL, LC_MESSAGES and LANGUAGE would win over LANG, so they are removed from the
    // environment. Otherwise the language tests would depend on the machine they run on.
    std::string cmd = "env -u DISPLAY -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=" + locale +
                      " SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                      + test::OfflineAssetsOption() + " --headless --data-dir " +
                      data.string() + " " + args + " > " + (folder / "out.txt").string() + " 2> " +
                      (folder / "err.txt").string();
    int rc = std::system(cmd.c_str());
    out = Read(folder / "out.txt");
    err = Read(folder / "err.txt");
    // A program killed by a signal gives -1, which can't be mistaken for the codes 0, 1 and 2 the
    // tests expect.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  // Returns the path, so a call can stand right inside the arguments of Run. The temporary stream
  // closes the file before the program is started.
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
  }
  // Pictures are read through this too, hence binary mode. A file that can't be opened reads as
  // "".
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  test::TempFolder folder;
  int runs = 0;
  std::string out, err;
};

TEST_F(ScriptCli, ABadScriptStopsTheProgramWithCode2AndTheLineBeforeTheGameStarts) {
  struct Bad { std::string text; std::string says; };
  for (const Bad& b : {Bad{"until Playing\nfly 1 2\n", "line 2: unknown command"},
                       Bad{"0 1\n1e39 0\n", "line 2: expected two finite numbers"},
                       Bad{"# far away\n\n0 900\n", "line 3: the aim point (0, 900) is outside the world"},
                       Bad{"wait x\n", "line 1: \"wait\" needs seconds"},
                       Bad{"until Nothing\n", "line 1: \"until\" needs a game status"}}) {
    const std::string file = Script("bad.txt", b.text);
    // Both options take the same language, so each bad text has to be refused in the same words
    // through either one.
    for (const char* option : {"--script ", "--shots "}) {
      EXPECT_EQ(Run(std::string(option) + file + " --level 1 --report"), 2) << b.text;
      EXPECT_NE(err.find(file + ": " + b.says), std::string::npos) << err;
      EXPECT_EQ(out, "") << "no report: the game never started";
    }
  }
  // /dev/zero never ends: without a size limit on reading, this run would not come back.
  EXPECT_EQ(Run("--script /dev/zero"), 2);
  EXPECT_NE(err.find("/dev/zero: is larger than"), std::string::npos) << err;
  EXPECT_EQ(Run("--script " + folder.path().string()), 2);
  EXPECT_NE(err.find("is a folder, not a script file"), std::string::npos) << err;
  EXPECT_EQ(Run("--script " + (folder / "none.txt").string()), 2);
  EXPECT_NE(err.find("none.txt: no such file"), std::string::npos) << err;
  // The script itself is valid, so the refusal can only come from giving both options at once.
  const std::string ok = Script("ok.txt", "0 1\n");
  EXPECT_EQ(Run("--script " + ok + " --shots " + ok + " --level 1"), 2);
  EXPECT_NE(err.find("not both"), std::string::npos) << err;
  EXPECT_EQ(Run("--lang fr --frames 2"), 2);
}

TEST_F(ScriptCli, AFreshGameScriptedToPlayingWithTwoShotsGivesTheSamePictureTwice) {
  // The two runs write to different files. With one shared name, the second picture would replace
  // the first before they are compared.
  const std::string a = (folder / "a.png").string(), b = (folder / "b.png").string();
  // The game starts on the map: the first marker opens level 1.
  const std::string body = "tap level:1\ntap Play\nuntil Playing\nshoot 0.3 3\n-1 4\nwait 0.5\nscreenshot ";
  ASSERT_EQ(Run("--seed 3 --report --script " + Script("a.txt", body + a + "\n")), 0) << err;
  // Copied now because the next Run overwrites out.
  const std::string first = out;
  ASSERT_EQ(Run("--seed 3 --report --script " + Script("b.txt", body + b + "\n")), 0) << err;
  EXPECT_EQ(out, first);
  const std::string pa = Read(a), pb = Read(b);
  ASSERT_GT(pa.size(), 10000u) << "a real picture";
  // Compared inside EXPECT_TRUE, so a failure prints the short message and not the bytes of two
  // pictures.
  EXPECT_TRUE(pa == pb) << "the two pictures differ";
  const auto j = nlohmann::json::parse(first);
  EXPECT_EQ(j["level"].get<int>(), 1) << "a fresh data folder starts at level 1";
  // "shoot 0.3 3" and the bare pair "-1 4" are both shots.
  EXPECT_EQ(j["shotsFired"].get<int>(), 2);
  EXPECT_EQ(j["status"].get<std::string>(), "Playing");
}

TEST_F(ScriptCli, LangChoosesTheTextsAndTheReportSaysWhich) {
  const std::string s = Script("s.txt", "wait 0.5\nquit\n");
  ASSERT_EQ(Run("--lang cn --report --script " + s), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out)["lang"].get<std::string>(), "cn");
  ASSERT_EQ(Run("--lang en --report --script " + s), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out)["lang"].get<std::string>(), "en");
  // Without --lang the locale decides.
  ASSERT_EQ(Run("--report --script " + s, "zh_TW.UTF-8"), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out)["lang"].get<std::string>(), "cn");
  // A locale without texts of its own falls back to English, unlike "--lang fr", which is refused
  // with code 2.
  ASSERT_EQ(Run("--report --script " + s, "fr_FR.UTF-8"), 0) << err;
  EXPECT_EQ(nlohmann::json::parse(out)["lang"].get<std::string>(), "en");
}

// The script parses, as any name may follow "tap", so this is found out only while playing. That
// gives code 1, where a script that can't be read gives 2.
TEST_F(ScriptCli, ATapThatNeverShowsFailsTheRunWithItsLine) {
  const std::string s = Script("tap.txt", "tap level:1\ntap Play\nuntil Playing\ntap Nowhere\n");
  EXPECT_EQ(Run("--report --script " + s), 1);
  EXPECT_NE(err.find("script line 4: no button or tap target \"Nowhere\" showed within 10 s"), std::string::npos) << err;
  EXPECT_FALSE(out.empty()) << "the report still says where the game stood";
}

}  // namespace
