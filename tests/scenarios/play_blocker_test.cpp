// The turn always comes back: the blocker that keeps play still while bubbles are destroyed is
// released again also when a bubble is destroyed after the shot's blocker has ended (a falling
// bubble caught late), and a shot that ends without a cell still ends the shot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "field/ball.h"
#include "flow/game_event.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "scenario.h"

namespace cub::test {
namespace {

TEST(Blocker, ADestructionAfterTheBlockerEndedIsReleasedAgain) {
  Scenario s(2, 1);
  ASSERT_TRUE(s.Settle());
  ASSERT_FALSE(s.level().block);
  // What the bottom catcher does with a bubble that falls in after the shot was resolved.
  Ball::OnDestroy.Invoke(ItemColor::RED);
  EXPECT_TRUE(s.level().block);
  ASSERT_TRUE(s.RunUntil([&] { return !s.level().block; }, 5)) << "play stays blocked";
  EXPECT_TRUE(s.AtRest());
}

struct Run {
  int level;
  std::uint64_t seed;
};

void PrintTo(const Run& run, std::ostream* os) { *os << "level " << run.level << " seed " << run.seed; }

std::string RunName(const ::testing::TestParamInfo<Run>& info) {
  return "Level" + std::to_string(info.param.level) + "Seed" + std::to_string(info.param.seed);
}

class BotRun : public ::testing::TestWithParam<Run> {};

// Bot runs that used to wait for ever for their win sequence or their next shot.
TEST_P(BotRun, EndsWithAFinalStatus) {
  Scenario s(GetParam().level, GetParam().seed);
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 60 * 5)) << "still running after 5 minutes";
  EXPECT_TRUE(LevelEnded()) << ToString(s.status());
  EXPECT_FALSE(s.level().block);
}

// A low shot that came back down below the field's bottom border stopped without a cell: the
// turn never came back.
INSTANTIATE_TEST_SUITE_P(LostLowShot, BotRun, ::testing::Values(Run{8, 63}), RunName);

// A bubble fell into the catcher after the shot's blocker had ended.
INSTANTIATE_TEST_SUITE_P(LateCatch, BotRun,
                         ::testing::Values(Run{6, 3}, Run{6, 6}, Run{9, 17}, Run{17, 24}), RunName);

}  // namespace
}  // namespace cub::test
