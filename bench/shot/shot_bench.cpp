// One whole shot, headless at 1/60 s frames: a red shot completes a red group of 30 under which
// 40 blue bubbles hang; the group pops one bubble per physics step, the blues fall into the
// catcher, and the shot ends when the status is Playing again. Timed from the release to
// Playing; the counters give the simulated seconds and frames of that stretch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "content/generated_content.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "field/ball.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/square.h"
#include "flow/clocks/clock_manager.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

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

// A fresh game scene on the bench level, run until the first bubble is ready to shoot.
struct Run {
  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::HeadlessDriver> driver;

  Run() {
    eng::ProcessState::ResetAll();
    eng::Input::Reset();
    eng::Screen::Reset();
    eng::Assets::Reset();
    eng::Settings::Reset();
    dir = std::filesystem::temp_directory_path() / ("cubrescue-shot-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Levels");
    std::ofstream(dir / "Levels" / (std::to_string(kLevel) + ".txt")) << LevelText();
    eng::Random::Seed(3);
    eng::Screen::SetResolution(540, 960);
    eng::Assets::SetRoots({dir});
    eng::Settings::Open(dir / "settings.json");
    eng::Settings::SetInt("OpenLevel", kLevel);
    world = std::make_unique<eng::World>();
    world->SetService(cub::GeneratedSounds());
    eng::AudioSystem::Install(*world, std::make_shared<eng::RecordingAudioBackend>(*world));
    eng::PhysicsWorld::Install(*world);
    cub::ClockManager::Install(*world);
    driver = std::make_unique<eng::HeadlessDriver>(*world, 1.f / 60.f);
    driver->InstallInput();
    cub::RegisterGameContent();
    world->LoadScene(cub::kGameScene);
    for (int i = 0; i < 60 * 20 && !Ready(); ++i) driver->Step();
  }
  ~Run() {
    world->Shutdown();
    driver.reset();
    world.reset();
    eng::ProcessState::ResetAll();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  cub::Ball* Launcher() const {
    auto* ms = cub::mainscript::Instance();
    cub::Square* box = ms ? ms->boxCatapults.get() : nullptr;
    return box ? box->Busy() : nullptr;
  }
  bool Ready() const {
    auto* ms = cub::mainscript::Instance();
    cub::Ball* b = Launcher();
    return ms && cub::GameEvent::GameStatus() == cub::GameState::Playing && !ms->newBall && !ms->block &&
           !cub::Square::waitForAnim && b && b->newBall;
  }
  eng::Vec2 Screen(eng::Vec2 p) const {
    eng::Vec3 s = eng::Camera::main(*world)->WorldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
};

// Plays the shot in a fresh scene and times it from the release until `done` holds.
template <class Done>
void TimeShot(benchmark::State& state, Done done) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  double simulated = 0, frames = 0, score = 0, reds = 0, blues = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = std::make_unique<Run>();
    cub::Ball* shot = run->Launcher();
    if (!shot || !run->Ready()) {
      state.SkipWithError("no bubble ready to shoot");
      break;
    }
    int red = 0, blue = 0;
    auto id = cub::Ball::OnDestroy.Subscribe([&](cub::ItemColor c) {
      red += c == cub::ItemColor::RED;
      blue += c == cub::ItemColor::BLUE;
    });
    shot->object().GetComponent<cub::ColorManager>()->SetColor(cub::ItemColor::RED);
    eng::Vec2 aim = cub::creatorBall::Instance()->GetSquare(4, 5)->transform().position();
    eng::Input::PushPointerDown(run->Screen(aim));
    run->driver->Step();
    eng::Input::PushPointerUp(run->Screen(aim));
    const double t0 = run->world->time().time;
    const auto f0 = run->world->time().frameCount;
    state.ResumeTiming();
    run->driver->Step();  // the release
    for (int guard = 0; !done(*run) && guard < 60 * 30; ++guard) run->driver->Step();
    state.PauseTiming();
    simulated += run->world->time().time - t0;
    frames += double(run->world->time().frameCount - f0);
    score += cub::mainscript::Score;
    reds += red;
    blues += blue;
    cub::Ball::OnDestroy.Unsubscribe(id);
    run.reset();
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["simulated_s"] = simulated / n;
  state.counters["frames"] = frames / n;
  state.counters["score"] = score / n;
  state.counters["popped"] = reds / n;
  state.counters["caught"] = blues / n;
}

// Release to the status Playing (the end-of-shot step has run; the blues are still falling).
void BM_ShotPopping30Dropping40_ToPlaying(benchmark::State& state) {
  TimeShot(state, [](Run&) {
    return cub::GameEvent::GameStatus() == cub::GameState::Playing && !cub::mainscript::Instance()->newBall;
  });
}
BENCHMARK(BM_ShotPopping30Dropping40_ToPlaying)->Unit(benchmark::kMillisecond)->Iterations(10);

// Release until everything has come to rest: the falls caught or cleared, play unblocked.
void BM_ShotPopping30Dropping40_ToRest(benchmark::State& state) {
  TimeShot(state, [](Run& r) { return r.Ready(); });
}
BENCHMARK(BM_ShotPopping30Dropping40_ToRest)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
