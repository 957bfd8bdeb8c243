// The bot playing a shipped level from its start to its end, the way
// `cubrescue --headless --level N --seed 1 --autoplay` runs it (render and UI systems as the
// program installs them). Counters, all from this thread's CPU time:
//   sim_x           simulated seconds per CPU second, the whole program with the bot;
//   game_sim_x      the same without the bot's thinking (the game loop alone);
//   start_frame_ms  the busiest frame before the first shot can be taken (the level start);
//   play_frame_ms   the busiest frame after it, the bot's thinking left out;
//   bot_ms_mean, bot_ms_max  per decision.
// BM_BotDecisionFullField times one decision of the bot on a field full to its 70th row.
// BM_HundredRuns/N plays level N with seeds 1-100 in one process, each run a fresh game, and
// splits the CPU time (cpu_s in all): setup_s (starting the game and its scene, and the
// shutdown), start_s (the frames before the first shot can be taken, the bot left out), bot_s
// (the bot's thinking), play_s (the other frames).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "common/game_run.h"
#include "flow/game_event.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/world.h"

namespace {

void BM_Level(benchmark::State& state) {
  const int level = int(state.range(0));
  double simulated = 0, cpu = 0, bot = 0, startFrame = 0, playFrame = 0, botMax = 0, decisions = 0, won = 0,
         score = 0, frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<bench::GameRun>(bench::GameRunOptions{level, 1, {}});
    cub::AutoPlayer player;
    double thinking = 0, thisFrame = 0;
    cub::PlayDriver play(run->world(), [&](eng::World& w) {
      const double t0 = bench::ThreadCpuSeconds();
      auto c = player.Next(w);
      const double t = bench::ThreadCpuSeconds() - t0;
      thinking += t;
      thisFrame += t;
      botMax = std::max(botMax, t);
      decisions += 1;
      return c;
    });
    play.Install();
    std::vector<double> gameFrame;  // each frame without the bot
    std::size_t firstPlaying = 0;
    state.ResumeTiming();
    const double c0 = bench::ThreadCpuSeconds();
    while (!play.finished() && run->frameCpu().size() < cub::PlayDriver::kMaxFrames) {
      thisFrame = 0;
      run->Step();
      gameFrame.push_back(run->frameCpu().back() - thisFrame);
      if (!firstPlaying && cub::GameEvent::GameStatus() == cub::GameState::Playing) firstPlaying = gameFrame.size();
    }
    const double c1 = bench::ThreadCpuSeconds();
    state.PauseTiming();
    cpu += c1 - c0;
    bot += thinking;
    simulated += run->world().time().time;
    frames += double(gameFrame.size());
    const auto split = gameFrame.begin() + std::ptrdiff_t(firstPlaying);
    if (split != gameFrame.begin()) startFrame = std::max(startFrame, *std::max_element(gameFrame.begin(), split));
    if (split != gameFrame.end()) playFrame = std::max(playFrame, *std::max_element(split, gameFrame.end()));
    won += cub::GameEvent::GameStatus() == cub::GameState::WinProccess;
    score += cub::mainscript::Score;
    run.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["sim_x"] = simulated / cpu;
  state.counters["game_sim_x"] = simulated / (cpu - bot);
  state.counters["start_frame_ms"] = 1e3 * startFrame;
  state.counters["play_frame_ms"] = 1e3 * playFrame;
  state.counters["bot_ms_mean"] = decisions > 0 ? 1e3 * bot / decisions : 0;
  state.counters["bot_ms_max"] = 1e3 * botMax;
  state.counters["simulated_s"] = simulated / n;
  state.counters["frames"] = frames / n;
  state.counters["won"] = won / n;
  state.counters["score"] = score / n;
}
BENCHMARK(BM_Level)->Arg(1)->Arg(10)->Arg(13)->Arg(19)->Unit(benchmark::kMillisecond)->Iterations(3);
// Every shipped level once (the sweep behind the "levels 1-20" figures).
BENCHMARK(BM_Level)->Name("BM_LevelSweep")->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_HundredRuns(benchmark::State& state) {
  const int level = int(state.range(0));
  constexpr int kRuns = 100;
  double cpu = 0, setup = 0, start = 0, bot = 0, play = 0, won = 0, simulated = 0;
  for (auto _ : state) {
    const double c0 = bench::ThreadCpuSeconds();
    for (int seed = 1; seed <= kRuns; ++seed) {
      const double s0 = bench::ThreadCpuSeconds();
      auto run = std::make_unique<bench::GameRun>(bench::GameRunOptions{level, std::uint64_t(seed), {}});
      cub::AutoPlayer player;
      double thisFrame = 0;
      cub::PlayDriver driver(run->world(), [&](eng::World& w) {
        const double t0 = bench::ThreadCpuSeconds();
        auto c = player.Next(w);
        thisFrame += bench::ThreadCpuSeconds() - t0;
        return c;
      });
      driver.Install();
      setup += bench::ThreadCpuSeconds() - s0;
      bool playing = false;
      while (!driver.finished() && run->frameCpu().size() < cub::PlayDriver::kMaxFrames) {
        thisFrame = 0;
        run->Step();
        bot += thisFrame;
        (playing ? play : start) += run->frameCpu().back() - thisFrame;
        playing = playing || cub::GameEvent::GameStatus() == cub::GameState::Playing;
      }
      won += cub::GameEvent::GameStatus() == cub::GameState::WinProccess;
      simulated += run->world().time().time;
      const double e0 = bench::ThreadCpuSeconds();
      run.reset();
      setup += bench::ThreadCpuSeconds() - e0;
    }
    cpu += bench::ThreadCpuSeconds() - c0;
  }
  const double n = double(state.iterations());
  state.counters["cpu_s"] = cpu / n;
  state.counters["setup_s"] = setup / n;
  state.counters["start_s"] = start / n;
  state.counters["bot_s"] = bot / n;
  state.counters["play_s"] = play / n;
  state.counters["won"] = won / n;
  state.counters["simulated_s"] = simulated / n;
}
BENCHMARK(BM_HundredRuns)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

// One bot decision on a field whose 70 rows are all filled, the launcher ready.
void BM_BotDecisionFullField(benchmark::State& state) {
  bench::GameRun run({90, 1, bench::FullFieldLevel(70)});
  run.RunUntil([&] { return cub::ReadyForShot(run.world()); }, 60 * 30);
  if (!cub::ReadyForShot(run.world())) {
    state.SkipWithError("no shot possible on the full field");
    return;
  }
  double worst = 0;
  for (auto _ : state) {
    cub::AutoPlayer player;
    const double t0 = bench::ThreadCpuSeconds();
    auto c = player.Next(run.world());
    worst = std::max(worst, bench::ThreadCpuSeconds() - t0);
    benchmark::DoNotOptimize(c);
  }
  state.counters["cpu_ms_max"] = 1e3 * worst;
}
BENCHMARK(BM_BotDecisionFullField)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
