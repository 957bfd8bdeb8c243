// The launcher boxes, their hops and the swap, played headless on small levels. The field is a
// wall of stones so that shots stick without popping and the level runs on.
#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/square.h"
#include "play/boost_variables.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

const std::vector<std::string> kStones(4, "8 8 8 8 8 8 8 8 8 8 8");
// Passed in place of PlayLevel's default thresholds, which would grant the first star at 100
// points already.
const std::string kNoStars = "100000/200000/300000";

float PlanarDistance(const Ball* b, const Square* box) {
  // Compares x and y only, so a difference in depth between bubble and box does not count.
  return eng::Vec2::Distance(b->transform().position(), box->transform().position());
}

struct BoxCycleCase {
  int moves;
  bool nextAtStart;      // the next-bubble box holds a bubble once play starts
  bool nextAfterShot;    // ... and after one shot has been resolved
};

class BoxCycle : public ::testing::TestWithParam<BoxCycleCase> {};

// Plays one shot and follows the same bubble from the next box into the launcher, checking the
// state at the start of the hop, at its end and after the boxes have settled again.
TEST_P(BoxCycle, NextBoxRefillsOnlyWhileMovesAllow) {
  const auto c = GetParam();
  Scenario s(PlayLevel(kStones, c.moves, kNoStars));
  ASSERT_TRUE(SettleBoxes(s));
  ASSERT_NE(In(LauncherBox(s)), nullptr);
  EXPECT_TRUE(In(LauncherBox(s))->newBall);
  EXPECT_EQ(In(NextBox(s)) != nullptr, c.nextAtStart);
  EXPECT_EQ(In(ExtraBox(s)), nullptr) << "the extra box stays empty without its boost";
  // With a single move the next box is empty, and the lines below dereference its bubble.
  if (c.moves < 2) return;

  // Held across the shot so that later checks can tell this very bubble from a newly created one.
  eng::Ref<Ball> next = In(NextBox(s))->ref<Ball>();
  ASSERT_TRUE(ShootAt(s, {0, 3}));
  // Back in Playing, the next bubble hops up: the launcher takes it at once, the lock holds
  // the boxes for the 0.3 s of the hop, and only its arrival makes it ready.
  ASSERT_TRUE(s.RunUntil([] { return Square::waitForAnim; }));
  EXPECT_EQ(In(LauncherBox(s)), next.get());
  EXPECT_EQ(s.level().lauchingBall.get(), next.get());
  EXPECT_EQ(In(NextBox(s)), nullptr);
  EXPECT_FALSE(next->newBall);
  int hopFrames = 0;
  // At 1/60 s a frame, 0.3 s is 18 frames, so 16 to 20 pass. The cap of 60 ends the loop if the
  // lock never clears.
  while (Square::waitForAnim && hopFrames < 60) {
    s.Frames(1);
    ++hopFrames;
  }
  EXPECT_NEAR(hopFrames, 18, 2) << "a hop lasts 0.3 s";
  EXPECT_TRUE(next->newBall);
  EXPECT_LT(PlanarDistance(next.get(), LauncherBox(s)), 1e-3f);
  ASSERT_TRUE(SettleBoxes(s));
  EXPECT_EQ(In(NextBox(s)) != nullptr, c.nextAfterShot);
  if (c.nextAfterShot) {
    // The refill must be a new bubble, not the one that has just moved up to the launcher.
    EXPECT_NE(In(NextBox(s)), next.get());
  }
}

// The next box is filled while at least two moves are left. Starting with 2, it holds a bubble at
// first, but the shot leaves 1 and it stays empty; starting with 3, the shot leaves 2 and it
// refills.
INSTANTIATE_TEST_SUITE_P(MovesLeft, BoxCycle,
                         ::testing::Values(BoxCycleCase{1, false, false}, BoxCycleCase{2, true, false},
                                           BoxCycleCase{3, true, true}, BoxCycleCase{6, true, true}),
                         [](const auto& info) { return std::to_string(info.param.moves) + "Moves"; });

// With the boost on, bubbles move along a chain: extra box to next box to launcher. The test
// remembers the bubbles in the two rear boxes, shoots once and expects both to have moved one box
// forward, with a different bubble in the extra box.
TEST(BoxCycle, ExtraSwitchBoostFeedsTheNextBoxFromTheExtraBox) {
  Scenario s(PlayLevel(kStones, 6, kNoStars));
  // Set after the constructor, which begins by resetting process-wide state.
  BoostVariables::ExtraSwitchBallsBoost = true;  // spent before play starts
  // The lock is part of the condition because a box counts as holding a bubble from the start of
  // its hop, before the bubble has arrived.
  auto allFilled = [&] { return In(ExtraBox(s)) && In(NextBox(s)) && !Square::waitForAnim; };
  ASSERT_TRUE(s.Settle());
  ASSERT_TRUE(s.RunUntil(allFilled, 120)) << "the extra box starts creating once the status is Playing";
  eng::Object* pot = s.world().Find("CanvasPot/Pot");
  ASSERT_NE(pot, nullptr);
  eng::Transform* wheel = pot->transform().Find("Wheel");
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->object().activeSelf()) << "the extra box shows the wheel";

  eng::Ref<Ball> extra = In(ExtraBox(s))->ref<Ball>();
  eng::Ref<Ball> next = In(NextBox(s))->ref<Ball>();
  ASSERT_TRUE(ShootAt(s, {0, 3}));
  ASSERT_TRUE(s.Settle());
  // Settle asks for a ready bubble in the launcher box alone, so the refill of the other two needs
  // its own wait, here up to 120 frames or 2 s.
  ASSERT_TRUE(s.RunUntil(allFilled, 120)) << "5 moves left: the extra box refills";
  EXPECT_EQ(In(LauncherBox(s)), next.get());
  EXPECT_EQ(In(NextBox(s)), extra.get()) << "the next box is filled from the extra box";
  EXPECT_LT(PlanarDistance(extra.get(), NextBox(s)), 1e-3f);
  EXPECT_NE(In(ExtraBox(s)), extra.get());
}

// Two swaps must restore the starting order. After the first one the launcher box, the level's
// launching bubble and the ready flags must all agree on which bubble can be shot.
TEST(Swap, TwiceReturnsTheBubblesAndCostsNoMove) {
  Scenario s(PlayLevel(kStones, 6, kNoStars));
  ASSERT_TRUE(SettleBoxes(s));
  eng::Ref<Ball> a = In(LauncherBox(s))->ref<Ball>();
  eng::Ref<Ball> b = In(NextBox(s))->ref<Ball>();
  // Counted before the press, so the comparison covers just the sounds played from here on.
  const std::size_t swishes = s.audio().CountOf("swish1");

  PressSwap(s);
  ASSERT_TRUE(SettleBoxes(s));
  EXPECT_EQ(In(LauncherBox(s)), b.get());
  EXPECT_EQ(In(NextBox(s)), a.get());
  EXPECT_EQ(s.level().lauchingBall.get(), b.get());
  EXPECT_TRUE(b->newBall);
  EXPECT_FALSE(a->newBall) << "the bubble swapped away can no longer be shot";
  EXPECT_LT(PlanarDistance(b.get(), LauncherBox(s)), 1e-3f);
  EXPECT_LT(PlanarDistance(a.get(), NextBox(s)), 1e-3f);
  EXPECT_EQ(s.moves(), 6);
  // Two bubbles change places, yet the swap plays the sound once.
  EXPECT_EQ(s.audio().CountOf("swish1"), swishes + 1);

  PressSwap(s);
  ASSERT_TRUE(SettleBoxes(s));
  EXPECT_EQ(In(LauncherBox(s)), a.get());
  EXPECT_EQ(In(NextBox(s)), b.get());
  EXPECT_TRUE(a->newBall);
  EXPECT_EQ(s.moves(), 6);
}

enum class Refusal { Rainbow, PowerUp, OneMoveLeft };

class SwapRefused : public ::testing::TestWithParam<Refusal> {};

// Sets up one reason for refusal, presses the real button and expects no trace of a swap: same
// bubbles, launcher bubble still ready, lock clear and no new sound.
TEST_P(SwapRefused, LeavesBothBubblesWhereTheyAre) {
  const Refusal why = GetParam();
  Scenario s(PlayLevel(kStones, why == Refusal::OneMoveLeft ? 2 : 6, kNoStars));
  if (why == Refusal::OneMoveLeft) {
    ASSERT_TRUE(ShootAt(s, {0, 3}));  // 1 left; the next box keeps what it had before
  }
  ASSERT_TRUE(SettleBoxes(s));
  Ball* a = In(LauncherBox(s));
  ASSERT_NE(a, nullptr);
  // The bubble is altered only after the boxes have settled, when the one in the launcher is
  // final.
  if (why == Refusal::Rainbow) a->colorBoost = true;
  if (why == Refusal::PowerUp) a->SetPowerUp(Powerups::FIRE);
  // May be null: with one move left the next box is not refilled. The comparison below then checks
  // that it is still empty.
  Ball* b = In(NextBox(s));
  const std::size_t swishes = s.audio().CountOf("swish1");

  PressSwap(s);
  EXPECT_EQ(In(LauncherBox(s)), a);
  EXPECT_EQ(In(NextBox(s)), b);
  EXPECT_TRUE(a->newBall);
  EXPECT_FALSE(Square::waitForAnim);
  EXPECT_EQ(s.audio().CountOf("swish1"), swishes);
}

INSTANTIATE_TEST_SUITE_P(Swap, SwapRefused,
                         ::testing::Values(Refusal::Rainbow, Refusal::PowerUp, Refusal::OneMoveLeft),
                         [](const auto& info) {
                           switch (info.param) {
                             case Refusal::Rainbow: return std::string("RainbowBubble");
                             case Refusal::PowerUp: return std::string("PowerUpBubble");
                             case Refusal::OneMoveLeft: return std::string("OneMoveLeft");
                           }
                           // Reached only by a value outside the enum; it gives the lambda a
                           // result on every path.
                           return std::string();
                         });

TEST(Swap, RefusedWhileABubbleHopsToTheLauncher) {
  Scenario s(PlayLevel(kStones, 6, kNoStars));
  ASSERT_TRUE(ShootAt(s, {0, 3}));
  // Stops at the first frame boundary where the lock is seen set, so nearly the whole hop is still
  // ahead when the swap is tried.
  ASSERT_TRUE(s.RunUntil([] { return Square::waitForAnim; }));
  // The launcher box already holds the bubble that is still on its way, so it can be identified
  // here.
  eng::Ref<Ball> hopping = In(LauncherBox(s))->ref<Ball>();
  const std::size_t swishes = s.audio().CountOf("swish1");
  s.level().ChangeBoost();  // what the swap button calls, mid-hop
  PressSwap(s);             // and a real press, still within the hop's 0.3 s or just after
  ASSERT_TRUE(SettleBoxes(s));
  EXPECT_EQ(s.audio().CountOf("swish1"), swishes) << "no swap started during the hop";
  EXPECT_EQ(In(LauncherBox(s)), hopping.get());
}

}  // namespace
}  // namespace cub::test
