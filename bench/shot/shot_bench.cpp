// One whole shot, headless at 1/60 s frames, in the program's own setup (render and UI systems
// included): a red shot completes a red group of 30 under which 40 blue bubbles hang; the
// group pops one bubble per physics step, the blues fall into the catcher, and the shot ends
// when the status is Playing again. Timed from the release; busiest_frame_ms is the CPU time
// of the busiest frame of it. BM_ShotFullField is a shot into a field full to its 70th row,
// where the end-of-shot scan has the most to explore.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/game_run.h"
#include "field/ball.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace {

constexpr int kLevel = 90;
// Rows 0-3: 29 reds (the shot makes 30); 40 blues hang from them only; a cub and a green keep
// the level going.
constexpr const char* kRows[] = {
    "9 3 3 3 3 3 3 3 3 3 2", "0 3 3 3 3 3 3 3 3 3 0", "0 3 3 3 3 3 3 3 3 3 0",
    "0 1 1 1 3 3 1 1 1 1 0", "0 1 1 1 0 0 1 1 1 1 0", "1 1 1 0 0 0 1 1 1 1 1",
    "1 1 1 1 1 0 0 1 1 1 1", "1 1 1 1 0 0 1 1 1 1 1",
};

std::string LevelText() {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 5000/8000/12000\nPOWERUPS 0/0/0/0\n";
  for (const char* r : kRows) t += std::string(r) + "\n";
  for (std::size_t i = std::size(kRows); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

// A fresh game scene on a bench level, run until the first bubble is ready to shoot.
std::unique_ptr<bench::GameRun> ReadyRun(std::string levelText) {
  auto run = std::make_unique<bench::GameRun>(bench::GameRunOptions{kLevel, 3, std::move(levelText)});
  run->RunUntil([&] { return cub::ReadyForShot(run->world()); }, 60 * 20);
  return run;
}

cub::Ball* Launcher() {
  auto* ms = cub::mainscript::Instance();
  cub::Square* box = ms ? ms->boxCatapults.get() : nullptr;
  return box ? box->Busy() : nullptr;
}

// Plays a shot of `color` at the cell (row, col) in a fresh scene and times it from the release
// until `done` holds.
template <class Done>
void TimeShot(benchmark::State& state, const std::string& levelText, cub::ItemColor color, int row, int col, Done done) {
  double simulated = 0, frames = 0, score = 0, reds = 0, blues = 0, busiest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = ReadyRun(levelText);
    cub::Ball* shot = Launcher();
    if (!shot || !cub::ReadyForShot(run->world())) {
      state.SkipWithError("no bubble ready to shoot");
      break;
    }
    int red = 0, blue = 0;
    auto id = cub::Ball::OnDestroy.Subscribe([&](cub::ItemColor c) {
      red += c == cub::ItemColor::RED;
      blue += c == cub::ItemColor::BLUE;
    });
    shot->object().GetComponent<cub::ColorManager>()->SetColor(color);
    eng::Vec2 aim = cub::creatorBall::Instance()->GetSquare(row, col)->transform().position();
    eng::Input::PushPointerDown(run->ScreenOf(aim));
    run->Step();
    eng::Input::PushPointerUp(run->ScreenOf(aim));
    const double t0 = run->world().time().time;
    const auto f0 = run->world().time().frameCount;
    run->ClearFrames();
    state.ResumeTiming();
    run->Step();  // the release
    for (int guard = 0; !done(*run) && guard < 60 * 30; ++guard) run->Step();
    state.PauseTiming();
    simulated += run->world().time().time - t0;
    frames += double(run->world().time().frameCount - f0);
    score += cub::mainscript::Score;
    busiest = std::max(busiest, run->Busiest().first);
    reds += red;
    blues += blue;
    cub::Ball::OnDestroy.Unsubscribe(id);
    run.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["busiest_frame_ms"] = 1e3 * busiest;
  state.counters["simulated_s"] = simulated / n;
  state.counters["frames"] = frames / n;
  state.counters["score"] = score / n;
  state.counters["popped"] = reds / n;
  state.counters["caught"] = blues / n;
}

bool BackToPlaying(bench::GameRun&) {
  return cub::GameEvent::GameStatus() == cub::GameState::Playing && !cub::mainscript::Instance()->newBall;
}
bool AtRest(bench::GameRun& r) { return cub::ReadyForShot(r.world()); }

// Release to the status Playing (the end-of-shot step has run; the blues are still falling).
void BM_ShotPopping30Dropping40_ToPlaying(benchmark::State& state) {
  TimeShot(state, LevelText(), cub::ItemColor::RED, 4, 5, BackToPlaying);
}
BENCHMARK(BM_ShotPopping30Dropping40_ToPlaying)->Unit(benchmark::kMillisecond)->Iterations(10);

// Release until everything has come to rest: the falls caught or cleared, play unblocked.
void BM_ShotPopping30Dropping40_ToRest(benchmark::State& state) {
  TimeShot(state, LevelText(), cub::ItemColor::RED, 4, 5, AtRest);
}
BENCHMARK(BM_ShotPopping30Dropping40_ToRest)->Unit(benchmark::kMillisecond)->Iterations(10);

// A shot under the lowest row of a full field, until play is possible again.
void BM_ShotFullField(benchmark::State& state) {
  TimeShot(state, bench::FullFieldLevel(70), cub::ItemColor::BLUE, 70 - 1, 5, AtRest);
}
BENCHMARK(BM_ShotFullField)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
