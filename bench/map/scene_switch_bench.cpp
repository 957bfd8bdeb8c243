// Switching scenes behind the mask, headless at 1/60 s frames with the generated pictures and a
// recording renderer (every frame is drawn into a draw list, as `cubrescue --headless` does):
//   Direct    the first switch of a run, map to game: nothing is held yet;
//   Prepared  the later ones, game to map and map to game, each releasing the scene held.
// Counters: simulated seconds and frames of a switch (mask closing and opening), host
// milliseconds for the whole switch, and the longest single frame (the one that builds the new
// scene: what a player could feel as a hitch).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/fresh_process.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/generated_content.h"
#include "content/map_scene.h"
#include "flow/clocks/clock_manager.h"
#include "flow/scenes_loader.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace {

using Clock = std::chrono::steady_clock;

using eng::StartAsFreshProcess;

// A game as the program starts it, on the map, with the loader and its mask.
class Game {
 public:
  explicit Game(const std::filesystem::path& dir) {
    StartAsFreshProcess();
    std::filesystem::create_directories(dir);
    eng::Random::Seed(1);
    eng::Screen::SetResolution(540, 960);
    eng::Settings::Open(dir / "settings.json");
    world = std::make_unique<eng::World>();
    cub::AttachGeneratedContent(*world);
    eng::RenderSystem::Install(*world, std::make_shared<eng::RecordingRenderBackend>());
    eng::AudioSystem::Install(*world, std::make_shared<eng::RecordingAudioBackend>(*world));
    eng::PhysicsWorld::Install(*world);
    cub::ClockManager::Install(*world);
    driver = std::make_unique<eng::HeadlessDriver>(*world, 1.f / 60.f);
    driver->InstallInput();
    cub::RegisterGameContent();
    loader = &cub::ScenesLoader::Instance(*world);
    world->LoadScene(cub::kMapScene);
    driver->Step();
  }
  ~Game() {
    world->Shutdown();
    driver.reset();
    world.reset();
    StartAsFreshProcess();
  }

  struct Switch {
    double simulated = 0, host = 0, longestFrame = 0;
    int frames = 0;
  };
  /// Opens a scene and runs frames until the switch is over and the mask is open.
  Switch Open(const std::string& scene) {
    Switch s;
    const double t0 = world->time().time;
    const auto h0 = Clock::now();
    loader->OpenScene(scene);
    while (loader->_loading || loader->MaskValue() < cub::ScenesLoader::DisplayMask || world->activeScene() != scene) {
      const auto f0 = Clock::now();
      driver->Step();
      s.longestFrame = std::max(s.longestFrame, std::chrono::duration<double>(Clock::now() - f0).count());
      ++s.frames;
    }
    s.host = std::chrono::duration<double>(Clock::now() - h0).count();
    s.simulated = world->time().time - t0;
    return s;
  }

  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::HeadlessDriver> driver;
  cub::ScenesLoader* loader = nullptr;
};

void Report(benchmark::State& state, const Game::Switch& total, double n) {
  state.counters["simulated_s"] = total.simulated / n;
  state.counters["frames"] = total.frames / n;
  state.counters["host_ms"] = 1e3 * total.host / n;
  state.counters["longest_frame_ms"] = 1e3 * total.longestFrame;
}

std::filesystem::path BenchDir() {
  return std::filesystem::temp_directory_path() / ("cubrescue-switch-bench-" + std::to_string(::getpid()));
}

void BM_SwitchDirectMapToGame(benchmark::State& state) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  Game::Switch total;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<Game>(BenchDir());
    state.ResumeTiming();
    const Game::Switch s = game->Open(cub::kGameScene);
    state.PauseTiming();
    total.simulated += s.simulated;
    total.host += s.host;
    total.frames += s.frames;
    total.longestFrame = std::max(total.longestFrame, s.longestFrame);
    game.reset();
    state.ResumeTiming();
  }
  Report(state, total, double(state.iterations()));
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_SwitchDirectMapToGame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SwitchPreparedBackAndForth(benchmark::State& state) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  Game game(BenchDir());
  game.Open(cub::kGameScene);  // the first switch is direct; from here the other scene is held
  Game::Switch total;
  bool toMap = true;
  const double objectsAtStart = double(game.world->ObjectCount());
  for (auto _ : state) {
    const Game::Switch s = game.Open(toMap ? cub::kMapScene : cub::kGameScene);
    toMap = !toMap;
    total.simulated += s.simulated;
    total.host += s.host;
    total.frames += s.frames;
    total.longestFrame = std::max(total.longestFrame, s.longestFrame);
  }
  Report(state, total, double(state.iterations()));
  // Back on the scene it started on: as many objects as then (nothing piles up across switches).
  if (!toMap) game.Open(cub::kGameScene);
  state.counters["objects_growth"] = double(game.world->ObjectCount()) - objectsAtStart;
  std::filesystem::remove_all(BenchDir());
}
BENCHMARK(BM_SwitchPreparedBackAndForth)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
