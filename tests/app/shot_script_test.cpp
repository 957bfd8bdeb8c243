// The --shots file: aim points, swaps, blank lines and comments; a bad line names itself.
#include <gtest/gtest.h>

#include "app/shot_script.h"

namespace cub {
namespace {

TEST(ShotScript, ReadsPointsAndSwapsInOrder) {
  std::string error;
  auto shots = ParseShotScript("# level 3\n0.5 2\n\n  -1.25\t4.75  \r\nswap\n3 -2\n", &error);
  ASSERT_TRUE(shots) << error;
  ASSERT_EQ(shots->size(), 4u);
  EXPECT_EQ((*shots)[0].kind, ShotCommand::Kind::Aim);
  EXPECT_EQ((*shots)[0].point, (eng::Vec2{0.5f, 2}));
  EXPECT_EQ((*shots)[0].line, 2);
  EXPECT_EQ((*shots)[1].point, (eng::Vec2{-1.25f, 4.75f}));
  EXPECT_EQ((*shots)[2].kind, ShotCommand::Kind::Swap);
  EXPECT_EQ((*shots)[2].line, 5);
  EXPECT_EQ((*shots)[3].point, (eng::Vec2{3, -2}));
}

TEST(ShotScript, AnEmptyFileIsNoShots) {
  auto shots = ParseShotScript("", nullptr);
  ASSERT_TRUE(shots);
  EXPECT_TRUE(shots->empty());
}

TEST(ShotScript, BadLinesAreRefusedWithTheirNumber) {
  for (const char* bad : {"1\n", "1 2 3\n", "x 2\n", "1,2\n", "swap now\n", "nan 1\n", "1e999 1\n", "SWAP\n"}) {
    std::string text = std::string("0 1\n") + bad;
    std::string error;
    EXPECT_FALSE(ParseShotScript(text, &error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace cub
