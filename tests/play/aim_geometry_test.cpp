// The aim line's wall step as geometry: the side offset and the bounce vector.
#include <gtest/gtest.h>

#include <cmath>

#include "play/draw_line_trace.h"
#include "play/pao_ani.h"

namespace cub {
namespace {

float DegreesFromUp(eng::Vec2 v) { return eng::Vec2::Angle(v, {0, 1}); }

struct BounceCase {
  eng::Vec2 start, hit;
  float offset;
  float expectedFromUp;  // degrees between the bounce and straight up
  bool towardsRight;
  const char* name;
};

class Bounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(Bounce, TurnsStraightUpByTheOffsetAndTheIncomingAngle) {
  const auto c = GetParam();
  eng::Vec2 b = AimTrace::BounceVector(c.start, c.hit, c.offset);
  EXPECT_NEAR(b.Length(), 100, 1e-3);
  EXPECT_NEAR(DegreesFromUp(b), c.expectedFromUp, 1e-3);
  EXPECT_EQ(b.x > 0, c.towardsRight);
}

// From the launcher at (0, -4.6): a right-wall hit comes back mirrored (offset 180); a left-wall
// hit (offset 10) goes off mirrored and 10 degrees further from the vertical.
INSTANTIATE_TEST_SUITE_P(
    Walls, Bounce,
    ::testing::Values(BounceCase{{0, -4.6f}, {3.85f, -0.75f}, 180, 45, false, "RightLow"},
                      BounceCase{{0, -4.6f}, {3.85f, 2.1684f}, 180, 29.6321f, false, "RightHigh"},
                      BounceCase{{0, -4.6f}, {-3.85f, -0.75f}, 10, 55, true, "LeftLow"},
                      BounceCase{{0, -4.6f}, {-3.85f, 2.1684f}, 10, 39.6321f, true, "LeftHigh"},
                      // Aiming right but hitting the left side (offset 180 there too): the
                      // reference is straight down, so the bounce points down.
                      BounceCase{{0, -4.6f}, {-3.85f, -0.75f}, 180, 135, false, "LeftWithMirrorOffset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bounce, SideOffsetFollowsWhereTheFirstEndLay) {
  EXPECT_EQ(AimTrace::SideOffset({-0.01f, 3}), 10);
  EXPECT_EQ(AimTrace::SideOffset({0, 3}), 180) << "x = 0 is not left of the middle";
  EXPECT_EQ(AimTrace::SideOffset({2, 3}), 180);
}

TEST(CannonAim, TurnsTowardsThePointerOutsideTheDeadZone) {
  float deg = 123;
  EXPECT_FALSE(PaoAni::AimAngle({50, 9.9f}, deg));
  EXPECT_EQ(deg, 123) << "inside the dead zone nothing changes";
  ASSERT_TRUE(PaoAni::AimAngle({100, 100}, deg));
  EXPECT_NEAR(deg, -45, 1e-4) << "clockwise towards the right";
  ASSERT_TRUE(PaoAni::AimAngle({-100, 100}, deg));
  EXPECT_NEAR(deg, 45, 1e-4);
  ASSERT_TRUE(PaoAni::AimAngle({0, 10}, deg));
  EXPECT_NEAR(deg, 0, 1e-4);
}

}  // namespace
}  // namespace cub
