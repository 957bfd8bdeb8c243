// The bot playing shipped level 10 from its start to its end, headless at 1/60 s frames, the
// way `cubrescue --headless --level 10 --autoplay` does. Counters: simulated seconds per host
// second, host CPU per frame (the whole game, bot included), and the bot's own share.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "support/fresh_process.h"
#include "content/generated_content.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "field/level_data.h"
#include "flow/clocks/clock_manager.h"
#include "flow/game_event.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace {

constexpr int kLevel = 10;

using bench::FreshProcess;

// std::clock counts the CPU time of the whole process, other threads included, so only the
// difference of two readings means anything here.
double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Each iteration builds a complete game, plays it and tears it down. The timer is paused around
// building and teardown, so the reported time is that of RunUntil alone. The totals gathered
// outside the loop become averages or ratios at the end.
void BM_BotPlaysLevel10(benchmark::State& state) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  // The process id keeps two benchmark processes running at once out of each other's settings.
  const auto dir = std::filesystem::temp_directory_path() / ("cubrescue-bot-bench-" + std::to_string(::getpid()));
  double simulated = 0, host = 0, cpu = 0, frames = 0, botSeconds = 0, shots = 0, won = 0, score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FreshProcess();
    std::filesystem::create_directories(dir);
    // The same seed every time, so that the iterations repeat one game instead of averaging
    // different ones.
    eng::Random::Seed(1);
    eng::Settings::Open(dir / "settings.json");
    // The level has to be in the settings before LoadScene below, and the settings have to be open
    // before anything is set.
    eng::Settings::SetInt("OpenLevel", kLevel);
    eng::Settings::SetInt("Sound", 1);
    auto world = std::make_unique<eng::World>();
    world->SetService(cub::GeneratedSounds());
    eng::AudioSystem::Install(*world, std::make_shared<eng::RecordingAudioBackend>(*world));
    eng::PhysicsWorld::Install(*world);
    cub::ClockManager::Install(*world);
    eng::HeadlessDriver driver(*world, 1.f / 60.f);
    driver.InstallInput();
    cub::RegisterGameContent();
    cub::AutoPlayer bot;
    // Captured by reference in the driver's callback. It starts at zero for each game and is added
    // to botSeconds once the game is over.
    double thinking = 0;
    cub::PlayDriver play(*world, [&](eng::World& w) {
      auto t0 = std::chrono::steady_clock::now();
      auto c = bot.Next(w);
      thinking += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      return c;
    });
    play.Install();
    world->LoadScene(cub::kGameScene);
    state.ResumeTiming();

    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = CpuSeconds();
    // Stops at the frame limit too, so a run may end without a win or a loss.
    driver.RunUntil([&] { return play.finished(); }, cub::PlayDriver::kMaxFrames);
    const double c1 = CpuSeconds();
    const auto t1 = std::chrono::steady_clock::now();

    state.PauseTiming();
    // Everything read from the world must be read before Shutdown and reset below.
    simulated += world->time().time;
    host += std::chrono::duration<double>(t1 - t0).count();
    cpu += c1 - c0;
    frames += double(world->time().frameCount);
    botSeconds += thinking;
    shots += play.shotsFired();
    // The comparison adds 0 or 1, so three wins in five iterations report 0.6.
    won += cub::GameEvent::GameStatus() == cub::GameState::WinProccess;
    score += cub::mainscript::Score;
    world->Shutdown();
    world.reset();
    FreshProcess();
    // With an error_code, remove_all reports a failure there instead of throwing, so leftover
    // files can't abort the benchmark.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["simulated_s"] = simulated / n;
  state.counters["frames"] = frames / n;
  state.counters["sim_s_per_host_s"] = simulated / host;
  // A ratio of totals, so long games weigh more: 1.8 CPU seconds over 3600 frames give 500.
  state.counters["cpu_us_per_frame"] = 1e6 * cpu / frames;
  // The bot's share is wall time, unlike the CPU figure above. A run without shots reports 0
  // instead of dividing by zero.
  state.counters["bot_ms_per_shot"] = shots > 0 ? 1e3 * botSeconds / shots : 0;
  state.counters["shots"] = shots / n;
  state.counters["won"] = won / n;
  state.counters["score"] = score / n;
}
BENCHMARK(BM_BotPlaysLevel10)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
