// The --script / --shots text: every command, comments, and bad lines that name themselves.
#include "app/shot_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/temp_folder.h"

namespace cub {
namespace {

using K = ShotCommand::Kind;

TEST(ShotScript, ReadsPointsAndSwapsInOrder) {
  std::string error;
  auto shots = ParseShotScript("# level 3\n0.5 2\n\n  -1.25\t4.75  \r\nswap\n3 -2\n", &error);
  ASSERT_TRUE(shots) << error;
  ASSERT_EQ(shots->size(), 4u);
  EXPECT_EQ((*shots)[0].kind, K::Aim);
  EXPECT_EQ((*shots)[0].point, (eng::Vec2{0.5f, 2}));
  EXPECT_EQ((*shots)[0].line, 2);
  EXPECT_EQ((*shots)[1].point, (eng::Vec2{-1.25f, 4.75f}));
  EXPECT_EQ((*shots)[2].kind, K::Swap);
  EXPECT_EQ((*shots)[2].line, 5);
  EXPECT_EQ((*shots)[3].point, (eng::Vec2{3, -2}));
}

TEST(ShotScript, ReadsEveryCommandOfAWholeGameScript) {
  std::string error;
  auto c = ParseShotScript(
      "until Playing   # the level is ready\n"
      "shoot 0.3 3\n"
      "tap Level Complete!\n"
      "tap level:12\n"
      "back\n"
      "wait 1.5\n"
      "screenshot out/win #1.png\n"
      "quit\n",
      &error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->size(), 8u);
  EXPECT_EQ((*c)[0].kind, K::Until);
  EXPECT_EQ((*c)[0].status, GameState::Playing);
  // "shoot x y" gives the same kind of command as a bare pair of numbers.
  EXPECT_EQ((*c)[1].kind, K::Aim);
  EXPECT_EQ((*c)[1].point, (eng::Vec2{0.3f, 3}));
  EXPECT_EQ((*c)[2].kind, K::Tap);
  EXPECT_EQ((*c)[2].text, "Level Complete!") << "a language key may hold spaces";
  EXPECT_EQ((*c)[3].text, "level:12");
  EXPECT_EQ((*c)[4].kind, K::Back);
  EXPECT_EQ((*c)[5].kind, K::Wait);
  EXPECT_FLOAT_EQ((*c)[5].seconds, 1.5f);
  EXPECT_EQ((*c)[6].kind, K::Screenshot);
  // The "#" in "out/win #1.png" follows a blank, so it starts a comment and the name is cut before
  // it.
  EXPECT_EQ((*c)[6].text, "out/win") << "a comment after a blank ends the name";
  EXPECT_EQ((*c)[7].kind, K::Quit);
  EXPECT_EQ((*c)[7].line, 8);
}

// Both points are fractions of the screen, and the limits 0 and 1 themselves are allowed, as the
// second drag shows.
TEST(ShotScript, ReadsADragAsPartsOfTheScreen) {
  std::string error;
  auto c = ParseShotScript("drag 0.5 0.9 0.5 0.1\ndrag 0 0 1 1\n", &error);
  ASSERT_TRUE(c) << error;
  ASSERT_EQ(c->size(), 2u);
  EXPECT_EQ((*c)[0].kind, K::Drag);
  EXPECT_EQ((*c)[0].point, (eng::Vec2{0.5f, 0.9f}));
  EXPECT_EQ((*c)[0].to, (eng::Vec2{0.5f, 0.1f}));
  EXPECT_EQ((*c)[1].to, (eng::Vec2{1, 1}));
}

// An empty script is a success with an empty list, not a failure, so callers must tell the two
// apart. On success the error pointer may be null.
TEST(ShotScript, AnEmptyFileIsNoShots) {
  auto shots = ParseShotScript("", nullptr);
  ASSERT_TRUE(shots);
  EXPECT_TRUE(shots->empty());
}

TEST(ShotScript, BadLinesAreRefusedWithTheirNumberAndWhy) {
  struct Bad { const char* line; const char* why; };
  // The reason depends on how the line begins: "1,2" and "1e999 1" start like numbers and are
  // refused as a bad pair, while "nan 1" and "x 2" start with a letter and are taken for unknown
  // commands. Commands are case-sensitive, so "SWAP" is unknown too.
  for (const Bad& b : {Bad{"1", "two finite numbers"}, Bad{"1 2 3", "two finite numbers"},
                       Bad{"x 2", "unknown command"}, Bad{"1,2", "two finite numbers"},
                       Bad{"swap now", "takes nothing"}, Bad{"nan 1", "unknown command"},
                       Bad{"1e999 1", "two finite numbers"}, Bad{"1e39 0", "two finite numbers"},
                       Bad{"shoot 0 -1e39", "two finite numbers"}, Bad{"SWAP", "unknown command"},
                       Bad{"shoot 100 2", "outside the world"}, Bad{"0 1e6", "outside the world"},
                       Bad{"-8.5 0", "outside the world"}, Bad{"wait", "needs seconds"},
                       Bad{"wait -1", "needs seconds"}, Bad{"wait 1e9", "needs seconds"},
                       Bad{"wait soon", "needs seconds"}, Bad{"until", "game status"},
                       Bad{"until Winning", "game status"}, Bad{"until Playing now", "game status"},
                       Bad{"tap", "name of a button"}, Bad{"screenshot", "file name"},
                       Bad{"quit 3", "takes nothing"}, Bad{"jump 1 2", "unknown command"},
                       Bad{"drag 0 0 1", "four numbers from 0 to 1"}, Bad{"drag 0 0 1 1.5", "four numbers from 0 to 1"},
                       Bad{"drag 0 -0.1 1 1", "four numbers from 0 to 1"}, Bad{"drag 0 0 1 1 1", "takes four numbers"},
                       Bad{"drag 0 0 nan 1", "four numbers from 0 to 1"}}) {
    // Declared inside the loop, so no case can pass on the message of the one before.
    std::string error;
    EXPECT_FALSE(ParseShotScript(std::string("0 1\n") + b.line + "\n", &error)) << b.line;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the line number.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << b.line << ": " << error;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.line << ": " << error;
  }
}

TEST(ShotScript, FilesThatAreNoScriptAreRefusedBeforeTheyAreReadWhole) {
  test::TempFolder folder;
  std::string error;
  EXPECT_FALSE(ReadShotScript(folder.path().string(), &error));
  EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
  EXPECT_FALSE(ReadShotScript((folder / "missing.txt").string(), &error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
  // The source has no end, so the limit has to apply while reading, not after it.
  EXPECT_FALSE(ReadShotScript("/dev/zero", &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  {
    // The block closes the stream, so the last buffered bytes are on disk before the file is read.
    std::ofstream big(folder / "big.txt");
    // Each line is 4 bytes and the loop still runs at equality, so the file always ends up over
    // the limit: a limit of 100 would give 26 lines, 104 bytes. Every line is valid, which leaves
    // the size as the only reason to refuse.
    for (std::size_t i = 0; i * 4 <= kMaxScriptBytes; ++i) big << "0 1\n";
  }
  EXPECT_FALSE(ReadShotScript((folder / "big.txt").string(), &error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  std::ofstream(folder / "bad.txt") << "swap\nwait 1\nfly\n";
  EXPECT_FALSE(ReadShotScript((folder / "bad.txt").string(), &error));
  // The full text is pinned: path, line, the list of commands and the refused line in quotes. A
  // new command in that list changes this text as well. The same string was passed to the earlier
  // calls, so an exact match also shows that a refusal replaces the old message instead of adding
  // to it.
  EXPECT_EQ(error, (folder / "bad.txt").string() +
                       ": line 3: unknown command; expected shoot, swap, tap, drag, back, wait, until, screenshot, quit or "
                       "\"x y\": \"fly\"");
}

}  // namespace
}  // namespace cub
