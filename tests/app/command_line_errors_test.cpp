// The program's answers to bad command lines and to levels it cannot play, run for real: the
// exit code and the first line it writes to stderr. Bad options exit with 2 and one line that
// names the option, its range and a short quote of the input; a headless run that cannot play
// the level asked for exits with 1.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::string args;       // after --headless --data-dir <dir>; {dir} is the test's folder
  int exitCode;
  std::string firstLine;  // the first line on stderr starts with this ("" : nothing on stderr)
};

// A folder of its own for each test, removed at the end.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name) : path(fs::temp_directory_path() / ("cr_cmdline_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

// Runs the program headless with its data in dir/data; returns the exit code and fills the
// lines it wrote to stderr (stdout goes to dir/out.txt).
int RunProgram(const fs::path& dir, const std::string& args, std::vector<std::string>& errLines) {
  const fs::path err = dir / "err.txt";
  std::string cmd = "env -u DISPLAY SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                    + test::OfflineAssetsOption() + " --headless --data-dir " +
                    (dir / "data").string() + " " + args + " > " + (dir / "out.txt").string() + " 2> " + err.string();
  int rc = std::system(cmd.c_str());
  std::ifstream in(err);
  errLines.clear();
  for (std::string line; std::getline(in, line);) errLines.push_back(line);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A level overlay whose level 3 stops at a bad SIZE line.
void WriteBrokenLevel(const fs::path& dir) {
  fs::create_directories(dir / "broken" / "Levels");
  std::ofstream(dir / "broken" / "Levels" / "3.txt") << "MODE 2\nSIZE x/70\n";
}

class CommandLine : public testing::TestWithParam<Case> {};

std::string Digits(std::size_t n) { return std::string(n, '9'); }

TEST_P(CommandLine, ExitCodeAndFirstErrorLine) {
  const Case& c = GetParam();
  TempDir dir(c.name);
  WriteBrokenLevel(dir.path);
  std::string args = c.args;
  for (std::string::size_type at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir.path.string());
  std::vector<std::string> err;
  EXPECT_EQ(RunProgram(dir.path, args, err), c.exitCode);
  if (c.firstLine.empty()) {
    EXPECT_TRUE(err.empty()) << err.front();
    return;
  }
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.front().substr(0, c.firstLine.size()), c.firstLine);
  for (const std::string& line : err) EXPECT_LT(line.size(), 200u) << "a line quotes too much of the input";
}

const Case kCases[] = {
    {"PlaysALevel", "--level 1 --frames 3", 0, ""},
    {"NegativeFrames", "--frames -1", 2, "cubrescue: --frames must be a whole number from 1 to 1000000000, not \"-1\""},
    {"NoFrames", "--frames 0", 2, "cubrescue: --frames must be a whole number from 1 to 1000000000, not \"0\""},
    {"FramesInExponentForm", "--frames 1e400", 2, "cubrescue: --frames must be a whole number from 1 to 1000000000, not \"1e400\""},
    {"NoSuchLevel", "--level 101", 1, "cubrescue: there is no level 101 (no level text \"Levels/101\" in the assets)"},
    {"NoSuchLevelWithTheBot", "--level 101 --autoplay --report", 1, "cubrescue: there is no level 101"},
    {"LevelZero", "--level 0", 2, "cubrescue: --level must be a whole number from 1 to 9999, not \"0\""},
    {"HugeLevel", "--level 1e308", 2, "cubrescue: --level must be a whole number from 1 to 9999, not \"1e308\""},
    {"LevelOf400Digits", "--level " + Digits(400), 2,
     "cubrescue: --level must be a whole number from 1 to 9999, not \"" + Digits(32) + "...\" (400 characters)"},
    {"BrokenLevel", "--level 3 --assets-dir {dir}/broken", 1, "[error] Level 3, line 2: SIZE field \"x\" is not a decimal integer"},
    {"NegativeSeed", "--seed -1", 2, "cubrescue: --seed must be a whole number from 0 to 18446744073709551615, not \"-1\""},
    {"SeedBeyond64Bits", "--seed 18446744073709551616", 2, "cubrescue: --seed must be a whole number from 0 to"},
    {"HugeWindow", "--window-size 1e309 5", 2, "cubrescue: --window-size width must be a whole number from 360 to 16384, not \"1e309\""},
    {"TinyWindow", "--window-size 540 100", 2, "cubrescue: --window-size height must be a whole number from 360 to 16384, not \"100\""},
    {"MissingAssetsFolder", "--assets-dir {dir}/no-such-folder", 2, "cubrescue: --assets-dir \""},
    {"ScreenshotInAMissingFolder", "--screenshot {dir}/no-such-folder/x.png", 2, "cubrescue: --screenshot \""},
    {"ScreenshotOverAFolder", "--screenshot {dir}", 2, "cubrescue: --screenshot \""},
    {"ShotsNamingAFolder", "--level 1 --shots {dir}", 2, "cubrescue: shots file "},
    {"LevelsWithoutTheBot", "--levels 3", 2, "cubrescue: --levels counts the levels the bot plays from the map"},
    {"LevelsWithALevel", "--autoplay --level 2 --levels 3", 2, "cubrescue: --levels counts the levels the bot plays"},
    {"NoLevels", "--autoplay --levels 0", 2, "cubrescue: --levels must be a whole number from 1 to 9999, not \"0\""},
    {"BuyMovesWithoutTheBot", "--buy-moves", 2, "cubrescue: --buy-moves tells the bot what to do"},
    {"UnknownOption", "--bogus", 2, "cubrescue: The following argument was not expected: --bogus"},
    {"UnknownRenderer", "--renderer vulkan", 2, "cubrescue: --renderer: vulkan not in {auto,gl,software}"},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The broken level's run ends with the program's own summary after the reader's lines.
TEST(CommandLineRuns, ABrokenLevelEndsWithOneSummaryLineAndNoReport) {
  TempDir dir("broken_report");
  WriteBrokenLevel(dir.path);
  std::vector<std::string> err;
  EXPECT_EQ(RunProgram(dir.path, "--level 3 --report --assets-dir " + (dir.path / "broken").string(), err), 1);
  ASSERT_FALSE(err.empty());
  EXPECT_EQ(err.back().rfind("cubrescue: level 3 cannot be played: Level 3, line 2:", 0), 0u) << err.back();
  std::ifstream out(dir.path / "out.txt");
  std::stringstream text;
  text << out.rdbuf();
  EXPECT_EQ(text.str(), "") << "no report for a run that played nothing";
}

// A stored level that does not exist: a plain start warns once and starts from level 1, and the
// next start is silent.
TEST(CommandLineRuns, AStoredLevelThatDoesNotExistFallsBackToTheFirstWithOneWarning) {
  TempDir dir("stored_level");
  fs::create_directories(dir.path / "data");
  std::ofstream(dir.path / "data" / "settings.json") << R"({"OpenLevel": {"type": "int", "value": 999}})";
  std::vector<std::string> err;
  EXPECT_EQ(RunProgram(dir.path, "--frames 5", err), 0);
  ASSERT_EQ(err.size(), 1u);
  EXPECT_EQ(err[0], "[warning] The stored level 999 does not exist; starting from level 1");
  EXPECT_EQ(RunProgram(dir.path, "--frames 5", err), 0);
  EXPECT_TRUE(err.empty());
}

// --frames 1 captures the first frame that shows the level, not the empty one before it.
TEST(CommandLineRuns, TheFirstFrameScreenshotShowsTheLevel) {
  TempDir dir("first_frame");
  std::vector<std::string> err;
  const fs::path png = dir.path / "first.png";
  ASSERT_EQ(RunProgram(dir.path, "--level 1 --frames 1 --screenshot " + png.string(), err), 0);
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  long dark = 0, total = 0;
  for (int y = 0; y < s->h; y += 4)
    for (int x = 0; x < s->w; x += 4, ++total) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
      if (p[0] + p[1] + p[2] < 30) ++dark;
    }
  SDL_FreeSurface(s);
  EXPECT_LT(dark, total / 10) << "the picture is mostly black";
}

}  // namespace
