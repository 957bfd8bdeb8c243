#include "app/game_bootstrap.h"

#include <fmt/format.h>

#include <iostream>
#include <string>

#include "app/app_options.h"
#include "app/gallery.h"
#include "app/panel_gallery.h"
#include "app/report.h"
#include "app/shots_player.h"
#include "ads/stand_in_ads.h"
#include "config/services_startup.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/map_scene.h"
#include "economy/stored_keys.h"
#include "flow/scenes_loader.h"
#include "field/creator_ball.h"
#include "flow/clocks/clock_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

constexpr std::size_t kLongestFailure = 300;  // characters of a failure's reason in the error line

std::string& Failure() {
  static std::string failure;
  return failure;
}

// A headless run cannot show the error card: it ends at the end of the frame in which the level
// reader gave up, and the program says why (FinishGame) and exits non-zero.
void EndHeadlessRunsOnALevelThatCannotBePlayed(eng::World& world) {
  world.AddHook(eng::Phase::EndOfFrame, [](float) {
    const creatorBall* grid = creatorBall::Instance();
    if (!grid || grid->loadError.empty() || !Failure().empty()) return;
    const int level = keys::OpenLevel.Get();
    std::string why = grid->loadError.substr(0, kLongestFailure);
    if (grid->loadError.size() > kLongestFailure) why += "...";
    Failure() = fmt::format("level {} cannot be played: {}", level, why);
    eng::Device::Quit();
  });
}

}  // namespace

void FallBackToAPlayableStoredLevel() {
  const int stored = keys::OpenLevel.Get();
  if (stored >= 1 && eng::Assets::Find("Levels/" + std::to_string(stored))) return;
  eng::Log::Warning("The stored level {} does not exist; starting from level 1", stored);
  keys::OpenLevel.Set(1);
}

const std::string& LevelFailure() { return Failure(); }

bool StartGame(eng::World& world, const AppOptions& options, std::function<bool(const std::string&)> screenshot) {
  RegisterGalleryScene();
  if (options.gallery) {
    world.LoadScene(kGallerySceneName);
    return true;
  }
  RegisterGameContent();
  UiManager::Install(world);
  if (options.panels || options.panel) {
    RegisterPanelGalleryScene(options.panel ? PanelTagNamed(*options.panel) : std::nullopt);
    world.LoadScene(kPanelGallerySceneName);
    return true;
  }
  ClockManager::Install(world);
  StartServices(world);  // back-end, remote configuration, analytics
  // The ad facade and the stand-in ad SDK; a player in the window closes ads by hand.
  const bool playerAtTheScreen = !options.headless && !options.autoplay && !options.shotsFile && !options.scriptFile;
  if (!StartAds(options.ads, playerAtTheScreen)) return false;
  // The first launch switches sound effects on (the economy's first-launch defaults write the
  // same value); the level controller reads it when the scene starts.
  if (!keys::Sound.Has()) keys::Sound.Set(1);
  // The level controller and the level reader take the level from the stored "OpenLevel", as
  // they do when the map starts a level.
  // A headless run of a level that does not exist ends before it starts, with one line; a window
  // shows the level's error card with its way back.
  if (options.level && options.headless && !eng::Assets::Find("Levels/" + std::to_string(*options.level))) {
    std::cerr << "cubrescue: there is no level " << *options.level << " (no level text \"Levels/" << *options.level
              << "\" in the assets)\n";
    return false;
  }
  if (options.level) keys::OpenLevel.Set(*options.level);
  else FallBackToAPlayableStoredLevel();
  Failure().clear();
  if (options.headless) EndHeadlessRunsOnALevelThatCannotBePlayed(world);
  // The scene loader (and its mask) comes first: it survives every scene after it.
  ScenesLoader::Instance(world);
  if (!options.level) {
    world.LoadScene(kMapScene);
    return StartScriptedPlay(world, options, std::move(screenshot));
  }
  // --level N starts straight in the level; its panels lead back to the map when it ends (a
  // scripted or bot run ends the program at them instead).
  world.LoadScene(kGameScene);
  return StartScriptedPlay(world, options, std::move(screenshot));
}

int FinishGame(eng::World& world, const AppOptions& options) {
  if (!Failure().empty()) {
    std::cerr << "cubrescue: " << Failure() << "\n";  // no report: the run played nothing
    return 1;
  }
  const int rc = FinishScriptedPlay(world, options);
  if (!options.report || options.gallery || options.panels || options.panel || options.shotsFile ||
      options.scriptFile || options.autoplay)
    return rc;
  RunReport r = CollectRunReport(world);
  r.level = options.level.value_or(keys::OpenLevel.Get());
  r.seed = options.seed.value_or(0);
  PrintRunReport(r);
  return rc;
}

}  // namespace cub
