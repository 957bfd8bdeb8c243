// Frames of play drawn in a window by each of SDL's renderers: level 19 played by the bot for
// 600 frames at 1/60 s, as `cubrescue --level 19 --seed 1 --autoplay --renderer R` draws it
// (vsync off, no sound card), each frame's wall time from the event pump to the shown picture,
// in a 540 x 960 window and in a 1080 x 1920 one (arguments: width, height).
// Needs a display (run under xvfb-run). Counters:
//   frame_ms_median, frame_ms_p99, frame_ms_max  wall time per frame;
//   cpu_ms_mean   the process's CPU time per frame, all threads (a GL that draws on the
//                 processor spreads its work over threads of its own).
// The renderer actually used is checked: a GL run that got the software renderer is an error.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/world_setup.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "flow/clocks/clock_manager.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/storage/settings.h"
#include "platform/headless/fresh_process.h"

namespace {

namespace fs = std::filesystem;
constexpr int kLevel = 19;
constexpr int kFrames = 600;

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double At(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
}

void BM_WindowFrames(benchmark::State& state, eng::RendererChoice choice, const char* expected) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  const fs::path dir = fs::temp_directory_path() / ("cubrescue-window-bench-" + std::to_string(::getpid()));
  std::vector<double> frames;
  double cpu = 0;
  for (auto _ : state) {
    eng::StartAsFreshProcess();
    fs::create_directories(dir);
    eng::Random::Seed(1);
    eng::Settings::Open(dir / "settings.json");
    eng::Settings::SetInt("OpenLevel", kLevel);
    eng::SdlOptions so;
    so.renderer = choice;
    so.width = int(state.range(0));
    so.height = int(state.range(1));
    so.vsync = false;
    so.audio = false;
    auto platform = eng::SdlPlatform::Create(so);
    if (!platform) {
      state.SkipWithError("no window");
      break;
    }
    if (platform->rendererName() != expected) {
      state.SkipWithError(("renderer is " + platform->rendererName() + ", not " + expected).c_str());
      break;
    }
    {
      eng::World world;
      cub::SetUpWorld(world, platform->renderBackend(), std::make_shared<eng::RecordingAudioBackend>(world));
      cub::RegisterGameContent();
      cub::ClockManager::Install(world);
      cub::AutoPlayer player;
      cub::PlayDriver play(world, [&player](eng::World& w) { return player.Next(w); });
      play.Install();
      world.LoadScene(cub::kGameScene);
      const double c0 = ProcessCpuSeconds();
      for (int i = 0; i < kFrames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        platform->PumpEvents(world);
        world.Tick(1.f / 60.f);
        platform->Present();
        frames.push_back(1e3 * std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      }
      cpu += ProcessCpuSeconds() - c0;
      world.Shutdown();
    }
    platform.reset();
    eng::StartAsFreshProcess();
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["frame_ms_median"] = At(frames, 0.5);
  state.counters["frame_ms_p99"] = At(frames, 0.99);
  state.counters["frame_ms_max"] = At(frames, 1.0);
  state.counters["cpu_ms_mean"] = frames.empty() ? 0 : 1e3 * cpu / double(frames.size());
}

BENCHMARK_CAPTURE(BM_WindowFrames, Gl, eng::RendererChoice::Accelerated, "opengl")
    ->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_WindowFrames, Software, eng::RendererChoice::Software, "software")
    ->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
