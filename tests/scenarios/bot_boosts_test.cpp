// The bot's use of boosts (play/bot/boost_policy.h), played headless: with stock and a level at
// risk it presses its boosts and wins with the rainbow; with plenty of moves it keeps them.
#include <gtest/gtest.h>

#include <string>

#include "economy/init_script.h"
#include "play/boost_variables.h"
#include "play/bot/auto_player.h"
#include "play/bot/boost_policy.h"
#include "play/bot/play_driver.h"
#include "platform/render/ui_events.h"
#include "scenarios/scenario.h"
#include "ui/ui_manager.h"

namespace cub::test {
namespace {

// A lone blue cub: a plain blue shot beside it pops nothing, a rainbow beside it frees it.
std::string LoneCub(int moves) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                  "\nCOLOR LIMIT 1\nSTARS 10/20/30\nPOWERUPS 0/0/0/0\n0 0 0 0 0 9 0 0 0 0 0\n";
  for (int i = 1; i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

TEST(BotBoosts, RiskMeansCubsLeftAndFewMovesPerCub) {
  EXPECT_FALSE(BoostPolicy::LevelAtRisk(3, 0)) << "no cub left: nothing at risk";
  EXPECT_TRUE(BoostPolicy::LevelAtRisk(3, 1));
  EXPECT_FALSE(BoostPolicy::LevelAtRisk(4, 1));
  EXPECT_TRUE(BoostPolicy::LevelAtRisk(8, 4));
  EXPECT_FALSE(BoostPolicy::LevelAtRisk(9, 4));
}

struct Case {
  int moves;
  bool atRisk;
};

class BotBoosts : public ::testing::TestWithParam<Case> {};

TEST_P(BotBoosts, UsesItsBoostsOnlyWhenTheLevelIsAtRisk) {
  Scenario s(LoneCub(GetParam().moves));
  eng::UiEventSystem::Install(s.world());
  UiManager::Install(s.world());
  InitScript::AimBoost = InitScript::ExtraSwitchBallsBoost = InitScript::ColorBallBoost = 1;
  AutoPlayer bot;
  PlayDriver play(s.world(), [&](eng::World& w) { return bot.Next(w); });
  play.Install();
  ASSERT_TRUE(s.RunUntil([&] { return play.finished(); }, 60 * 120));
  UiManager::Reset();
  EXPECT_EQ(s.status(), GameState::WinProccess);
  const int left = GetParam().atRisk ? 0 : 1;
  EXPECT_EQ(InitScript::AimBoost, left);
  EXPECT_EQ(InitScript::ExtraSwitchBallsBoost, left);
  EXPECT_EQ(InitScript::ColorBallBoost, left);
  // At risk the rainbow frees the cub with the first shot; otherwise it takes two plain ones.
  EXPECT_EQ(play.shotsFired(), GetParam().atRisk ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Moves, BotBoosts, ::testing::Values(Case{3, true}, Case{20, false}),
                         [](const auto& info) { return std::to_string(info.param.moves) + "Moves"; });

}  // namespace
}  // namespace cub::test
