// The start of a shipped level, from loading the game scene until the first shot can be taken,
// the way `cubrescue --headless --level N --seed 1` runs it (render and UI systems included).
// Every frame's CPU time is recorded (this thread's); per level:
//   start_frame_ms  the busiest frame of the start, the median over the repetitions;
//   start_frame_min_ms  the same, the least over the repetitions (the least disturbed figure);
//   busiest_frame   which frame it was (0 = the frame that loads the scene);
//   next_frame_ms   the busiest of the other frames of the start (median), the frame that
//                   must stay cheap if the busiest one is made cheaper by moving work;
//   frames          frames until the first shot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "common/game_run.h"
#include "play/bot/play_driver.h"

namespace {

constexpr int kRepetitions = 7;
constexpr std::uint64_t kMaxStartFrames = 60 * 30;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_LevelStart(benchmark::State& state) {
  const int level = int(state.range(0));
  std::vector<double> busiest, others, frames;
  double at = 0;
  for (auto _ : state) {
    bench::GameRun run({level, 1, {}});
    run.RunUntil([&] { return cub::ReadyForShot(run.world()); }, kMaxStartFrames);
    if (!cub::ReadyForShot(run.world())) {
      state.SkipWithError("the level never got ready for a shot");
      return;
    }
    const auto [worst, index] = run.Busiest();
    double rest = 0;
    for (std::size_t i = 0; i < run.frameCpu().size(); ++i)
      if (i != index) rest = std::max(rest, run.frameCpu()[i]);
    busiest.push_back(worst);
    others.push_back(rest);
    frames.push_back(double(run.frameCpu().size()));
    at = double(index);
  }
  state.counters["start_frame_ms"] = 1e3 * Median(busiest);
  state.counters["start_frame_min_ms"] = 1e3 * *std::min_element(busiest.begin(), busiest.end());
  state.counters["busiest_frame"] = at;
  state.counters["next_frame_ms"] = 1e3 * Median(others);
  state.counters["frames"] = Median(frames);
}
BENCHMARK(BM_LevelStart)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->Iterations(kRepetitions);

}  // namespace
