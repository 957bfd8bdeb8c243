#include "app/game_bootstrap.h"

#include "app/app_options.h"
#include "app/gallery.h"
#include "app/report.h"
#include "app/shots_player.h"
#include "config/services_startup.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/level_end_to_map.h"
#include "content/map_scene.h"
#include "economy/stored_keys.h"
#include "flow/scenes_loader.h"
#include "flow/clocks/clock_manager.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/storage/settings.h"

namespace cub {

bool StartGame(eng::World& world, const AppOptions& options) {
  RegisterGalleryScene();
  if (options.gallery) {
    world.LoadScene(kGallerySceneName);
    return true;
  }
  RegisterGameContent();
  ClockManager::Install(world);
  StartServices(world);  // back-end, remote configuration, analytics
  // The first launch switches sound effects on (the economy's first-launch defaults write the
  // same value); the level controller reads it when the scene starts.
  if (!keys::Sound.Has()) keys::Sound.Set(1);
  // The level controller and the level reader take the level from the stored "OpenLevel", as
  // they do when the map starts a level.
  if (options.level) keys::OpenLevel.Set(*options.level);
  // The scene loader (and its mask) comes first: it survives every scene after it.
  ScenesLoader::Instance(world);
  if (!options.level) {
    world.LoadScene(kMapScene);
    return StartScriptedPlay(world, options);
  }
  // --level N starts straight in the level; a scripted or bot run ends the program with the
  // level, any other run goes back to the map when the level ends.
  world.LoadScene(kGameScene);
  LevelEndToMap::Enabled() = !options.shotsFile && !options.autoplay;
  return StartScriptedPlay(world, options);  // --shots / --autoplay runs
}

void FinishGame(eng::World& world, const AppOptions& options) {
  FinishScriptedPlay(world, options);  // the scripted run's report
  if (!options.report || options.gallery || options.shotsFile || options.autoplay) return;
  RunReport r = CollectRunReport(world);
  r.level = options.level.value_or(keys::OpenLevel.Get());
  r.seed = options.seed.value_or(0);
  PrintRunReport(r);
}

}  // namespace cub
