#pragma once
// The map tests' start: a fresh process with its settings in a temporary folder, a 540x960
// screen and a world ticked at 1/60 s with the clock service on its physics steps. MapScene()
// loads the real scene "map" (without pictures) built from the shipped levels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "content/game_content.h"
#include "content/map_scene.h"
#include "flow/clocks/clock_manager.h"
#include "map/levels_map.h"
#include "map/map_level.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/ui_events.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "platform/headless/fresh_process.h"

namespace cub::test {

class MapTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    eng::StartAsFreshProcess();
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("cubrescue-map-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    eng::Screen::SetResolution(540, 960);
    eng::Settings::Open(dir_ / "settings.json");
    world = std::make_unique<eng::World>();
    ClockManager::Install(*world);
    driver = std::make_unique<eng::HeadlessDriver>(*world, kFrame);
    driver->InstallInput();
    eng::UiEventSystem::Install(*world);
  }
  void TearDown() override {
    world->Shutdown();
    driver.reset();
    world.reset();
    eng::StartAsFreshProcess();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// Loads the scene "map" and runs its first frame.
  LevelsMap& MapScene() {
    RegisterGameContent();
    world->LoadScene(kMapScene);
    Frames(1);
    LevelsMap* map = LevelsMap::Instance();
    if (!map) ADD_FAILURE() << "no map in the scene";
    return *map;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver->Step();
  }
  eng::Vec2 ToScreen(eng::Vec2 p) const {
    const eng::Vec3 s = eng::Camera::main(*world)->WorldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  /// Press and release over a world point, a frame each.
  void TapAt(eng::Vec2 p) {
    eng::Input::PushPointerDown(ToScreen(p));
    Frames(1);
    eng::Input::PushPointerUp(ToScreen(p));
    Frames(1);
  }
  void TapLevel(int number) {
    MapLevel* l = LevelsMap::Instance()->GetLevel(number);
    ASSERT_NE(l, nullptr) << "no marker " << number;
    TapAt(l->transform().position());
  }
  static void SetStars(int level, int stars) { eng::Settings::SetInt(PlayerPrefsMapProgressManager::LevelKey(level), stars); }

  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::HeadlessDriver> driver;

 private:
  std::filesystem::path dir_;
};

}  // namespace cub::test
