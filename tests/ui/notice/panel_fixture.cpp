/*
 * Builds a complete map scene in the test process and steps it by hand at 1/60 s. The constructor
 * sets up process state, data folder, seed, screen and language before the world exists, installs
 * the services on that world, and loads the scene last. Tests then find an open panel, click a
 * button in it by name and step frames until the effect shows. The destructor takes everything
 * down while the world is still there to be shut down.
 */
#include "ui/notice/panel_fixture.h"

#include <unistd.h>

#include <atomic>
#include <string>

#include "ads/stand_in_ads.h"
#include "config/singleton_component.h"
#include "content/game_content.h"
#include "content/generated_content.h"
#include "content/map_scene.h"
#include "content/templates_panels.h"
#include "flow/clocks/clock_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/device/device.h"
#include "platform/host/host_sdks.h"
#include "platform/input/input.h"
#include "platform/render/button.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "support/data_folder.h"
#include "platform/headless/fresh_process.h"
#include "ui/lang.h"
#include "ui/ui_manager.h"

namespace cub::test {

using eng::StartAsFreshProcess;

MapPanels::MapPanels(eng::SystemLanguage language) : language_(language) {
  StartAsFreshProcess();
  // Process id plus counter gives each fixture its own folder: the first two in process 4711 get
  // names ending in 4711-0 and 4711-1. The removal below clears what an earlier process with the
  // same id left behind.
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("cubrescue-panels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  ::test::UseDataFolder(dir_);
  eng::Random::Seed(1);
  eng::Screen::SetResolution(540, 960);
  eng::Device::SetLanguageOverride(Language());
  world_ = std::make_unique<eng::World>();
  world_->SetService(GeneratedSounds());
  AttachGeneratedContent(*world_);
  auto audio = std::make_shared<eng::RecordingAudioBackend>(*world_);
  // A plain pointer that owns nothing: audio() is usable only as long as the installed system
  // keeps the backend alive.
  audio_ = audio.get();
  eng::AudioSystem::Install(*world_, audio);
  ClockManager::Install(*world_);
  driver_ = std::make_unique<eng::HeadlessDriver>(*world_, 1.f / 60.f);
  driver_->InstallInput();
  RegisterGameContent();
  UiManager::Install(*world_);
  world_->LoadScene(kMapScene);
  Frames(1);
}

MapPanels::~MapPanels() {
  UiManager::Reset();
  world_->Shutdown();
  if (ads_) {
    SingletonWorld::Bind(nullptr);
    eng::HostSdks::Shutdown();
  }
  // The driver was built on a reference to the world, so it goes first.
  driver_.reset();
  world_.reset();
  StartAsFreshProcess();
  eng::Device::SetLanguageOverride(std::nullopt);
  // With an error code a failed delete is ignored; an exception leaving a destructor would end the
  // whole test program.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void MapPanels::Frames(int n) {
  for (int i = 0; i < n; ++i) driver_->Step();
}

// The last check comes after the last step, so a pred that turns true on frame maxFrames still
// counts; with maxFrames 0 it is checked once and nothing steps.
bool MapPanels::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    driver_->Step();
  }
  return pred();
}

void MapPanels::StartStandInAds(const std::string& mode) {
  // Set before anything can fail, so the destructor unbinds and shuts down even when StartAds
  // returns false.
  ads_ = true;
  eng::HostSdks::SetEventsFile(dir_ / "host-events.jsonl");
  SingletonWorld::Bind(world_.get());
  ASSERT_TRUE(StartAds(mode, false));  // headless: the stand-in closes its videos itself
}

eng::Object* MapPanels::Showing(UiTag tag) {
  // Existing, not Instance: asking what shows must not create a manager.
  UiManager* m = UiManager::Existing();
  eng::Object* panel = m ? m->GetUi(tag) : nullptr;
  return panel && panel->activeInHierarchy() ? panel : nullptr;
}

// A greyed or hidden button counts as missing; of several matches the first is returned.
eng::Button* MapPanels::ButtonIn(eng::Object& panel, std::string_view name) {
  for (eng::Button* b : panel.GetComponentsInChildren<eng::Button>(false))
    if (b->object().name() == name && b->isActiveAndEnabled() && b->IsInteractable()) return b;
  return nullptr;
}

// A failed ASSERT leaves only this function, so the calling test runs on.
void MapPanels::Press(eng::Object* panel, std::string_view name) {
  ASSERT_NE(panel, nullptr) << "no panel to press " << name << " on";
  eng::Button* b = ButtonIn(*panel, name);
  ASSERT_NE(b, nullptr) << "no button " << name << " on " << panel->name();
  b->Click();
}

// An empty result may mean no panel, no such path, no Text component or an empty text.
std::string MapPanels::TextAt(eng::Object* panel, std::string_view path) {
  if (!panel) return {};
  eng::Object* o = FindIn(*panel, path);
  eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
  return t ? t->text : std::string();
}

}  // namespace cub::test
