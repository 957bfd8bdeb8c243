// A shipped level played to its end by the bot while the server misbehaves in each of the ways
// a player's network can: the level ends as it would offline, the configuration is retried every
// 5 s of game time and never taken from a bad answer, and nothing crashes. (The frame times of
// these runs are measured by bench/services.)
#include <gtest/gtest.h>

#include "config/config_manager.h"
#include "config/game_config.h"
#include "platform/core/world.h"
#include "stack_run.h"

namespace {

constexpr int kLevel = 10;  // about 12 s of play

struct FaultCase {
  const char* name;
  devserver::Fault fault;
  bool down = false;
};

class FaultRun : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultRun, TheLevelPlaysToItsEndAndTheConfigurationIsRetried) {
  const FaultCase& c = GetParam();
  test::StackRun run(std::string("fault-") + c.name);
  if (c.down) run.ServerDown();
  else run.StartServer(c.fault);
  run.StartGame(kLevel);
  const std::uint64_t frames = run.PlayToEnd();
  ASSERT_TRUE(run.LevelFinished()) << "ran " << frames << " frames";
  EXPECT_TRUE(run.Status() == "WinProccess" || run.Status() == "OutOfMoves") << run.Status();

  auto& manager = cub::ConfigManager<cub::GameConfig>::Instance();
  EXPECT_FALSE(manager.configLoaded()) << "a bad answer is never a loaded configuration";
  // The game goes on after the level: a third attempt comes after two waits of 5 s of game time
  // (however long the host takes over each failing transfer).
  ASSERT_TRUE(run.RunUntil([&] { return manager.attempts() >= 3; }, 60));
  EXPECT_GE(run.world().time().time, 2 * 5.0);
  EXPECT_FALSE(manager.configLoaded());
  run.EndGame();
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultRun,
                         ::testing::Values(FaultCase{"down", devserver::Fault::None, true},
                                           FaultCase{"refuse", devserver::Fault::Refuse},
                                           FaultCase{"garbage", devserver::Fault::Garbage},
                                           FaultCase{"huge", devserver::Fault::Huge},
                                           FaultCase{"http500", devserver::Fault::Http500},
                                           FaultCase{"badsign", devserver::Fault::BadSign}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(FaultRun, AStalledServerHoldsNoFrameAndItsLateAnswerIsStillTaken) {
  test::StackRun run("fault-stall");
  run.StartServer(devserver::Fault::Stall, test::StackRun::DefaultDocument(), 10);
  run.StartGame(kLevel);
  run.PlayToEnd();
  ASSERT_TRUE(run.LevelFinished());
  auto& manager = cub::ConfigManager<cub::GameConfig>::Instance();
  EXPECT_EQ(manager.attempts(), 1) << "the one attempt waits for its answer";
  EXPECT_FALSE(manager.configLoaded());
  // The game goes on after the level; the stalled answer arrives and is taken.
  EXPECT_TRUE(run.RunUntil([&] { return manager.configLoaded(); }, 25));
  run.EndGame();
}

TEST(FaultRun, APlayedLevelSendsItsEventsWithTheLevelNumber) {
  test::StackRun run("events");
  run.StartServer();
  run.StartGame(kLevel);
  run.PlayToEnd();
  ASSERT_TRUE(run.LevelFinished());
  // The win panel sends "GameWin", the continue offer "OutOfMoves", as they open.
  ASSERT_TRUE(run.RunUntil([&] { return run.Status() == "WinMenu" || run.Status() == "PreFailed"; }, 20));
  const std::string end = run.Status() == "WinMenu" ? "GameWin" : "OutOfMoves";
  run.EndGame();
  std::vector<std::string> analytics, plugin;
  for (const auto& e : run.Events()) {
    const std::string event = e.value("event", "");
    if (event.empty() || event == "EnterGame") continue;
    EXPECT_EQ(e["params"]["level"], std::to_string(kLevel)) << e.dump();
    (e["sdk"] == "analytics" ? analytics : plugin).push_back(event);
  }
  // A level opened straight from the command line skips the start panel, which sends "GameStart"
  // (the whole-game runs check that one).
  EXPECT_EQ(analytics, (std::vector<std::string>{end}));
  EXPECT_EQ(plugin, (std::vector<std::string>{end}));
}

}  // namespace
