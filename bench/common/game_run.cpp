/*
 * Sets up and runs one headless game per object, and writes the level text for a filled field. The
 * constructor prepares a private directory, the random seed and the settings before it loads the
 * scene, which is why their order matters. Step then advances the game and appends to the frame
 * times that Busiest searches. The destructor undoes the setup and deletes the directory.
 */
#include "common/game_run.h"

#include <unistd.h>

#include <ctime>
#include <fstream>

#include "app/world_setup.h"
#include "platform/headless/fresh_process.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "flow/clocks/clock_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace bench {

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

GameRun::GameRun(const GameRunOptions& o) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  eng::StartAsFreshProcess();
  // Counts the runs of this process, so that successive or overlapping runs get different
  // directories.
  static int runs = 0;
  dir_ = std::filesystem::temp_directory_path() /
         ("cubrescue-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++runs));
  std::filesystem::create_directories(dir_ / "Levels");
  if (!o.levelText.empty()) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // asset roots change.
    std::ofstream(dir_ / "Levels" / (std::to_string(o.level) + ".txt")) << o.levelText;
    eng::Assets::SetRoots({dir_});
  }
  eng::Random::Seed(o.seed);
  eng::Screen::SetResolution(540, 960);
  eng::Settings::Open(dir_ / "settings.json");
  eng::Settings::SetInt("OpenLevel", o.level);
  eng::Settings::SetInt("Sound", 1);
  world_ = std::make_unique<eng::World>();
  cub::SetUpHeadlessWorld(*world_);
  cub::RegisterGameContent();
  cub::ClockManager::Install(*world_);
  driver_ = std::make_unique<eng::HeadlessDriver>(*world_, 1.f / 60.f);
  world_->LoadScene(cub::kGameScene);
}

GameRun::~GameRun() {
  // The driver was built on a reference to the world, so it goes before the world does.
  world_->Shutdown();
  driver_.reset();
  world_.reset();
  eng::StartAsFreshProcess();
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void GameRun::Step() {
  const double t0 = ThreadCpuSeconds();
  driver_->Step();
  frameCpu_.push_back(ThreadCpuSeconds() - t0);
}

void GameRun::RunUntil(const std::function<bool()>& stop, std::uint64_t maxFrames) {
  // stop() is asked before each frame, so no frame runs if it already holds.
  for (std::uint64_t i = 0; i < maxFrames && !stop(); ++i) Step();
}

eng::Vec2 GameRun::ScreenOf(eng::Vec2 p) const {
  eng::Vec3 s = eng::Camera::main(*world_)->WorldToScreenPoint({p.x, p.y, 0});
  return {s.x, s.y};
}

std::pair<double, std::size_t> GameRun::Busiest(std::size_t from) const {
  std::pair<double, std::size_t> best{0, from};
  // The strict comparison keeps the earliest of equal frames. With no frames from `from` on, the
  // result is {0, from}.
  for (std::size_t i = from; i < frameCpu_.size(); ++i)
    if (frameCpu_[i] > best.first) best = {frameCpu_[i], i};
  return best;
}

std::string FullFieldLevel(int rows) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/40\nCOLOR LIMIT 5\nSTARS 5000/8000/12000\nPOWERUPS 0/0/0/0\n";
  for (int r = 0; r < 70; ++r) {
    for (int c = 0; c < 11; ++c) {
      int kind = 0;
      // Odd rows leave their last column empty, so they hold ten bubbles.
      if (r < rows && (r % 2 == 0 || c < 10)) {
        int n = r * 11 + c;
        // Row 0, column 8 gives n = 8 and so kind 9; row 1, column 0 gives n = 11 and kind 1 + 80
        // % 5 = 1.
        kind = n % 17 == 8 ? 9 : 1 + (n * 7 + r * 3) % 5;  // cubs in blue among five colours
      }
      t += std::to_string(kind) + (c < 10 ? " " : "\n");
    }
  }
  return t;
}

}  // namespace bench
