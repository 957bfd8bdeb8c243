#include "app/game_bootstrap.h"

#include "app/app_options.h"
#include "app/gallery.h"
#include "app/report.h"
#include "app/shots_player.h"
#include "content/game_content.h"
#include "content/game_scene.h"
#include "flow/clocks/clock_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "platform/storage/settings.h"

namespace cub {
namespace {

constexpr const char* kTitleScene = "title";

// Shown until the game's own scenes are registered: the bear on the meadow and the name.
void BuildTitle(eng::World& w) {
  eng::Object& camObj = w.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.transform().SetPosition({0, 0, -10});
  camObj.AddComponent<eng::Camera>().backgroundColor = eng::Color::Hex(0x7CC46A);
  auto* lib = eng::PictureLibrary::Of(w);
  if (lib && lib->Contains("bear")) {
    eng::Object& bear = w.CreateObject("kuma");
    bear.transform().SetPosition({0, -1.5f, 0});
    bear.transform().SetLocalScale({1.6f, 1.6f, 1});
    bear.AddComponent<eng::SpriteRenderer>(lib->Find("bear"));
  }
  auto& canvas = eng::ui::MakeCanvas(w, "CanvasMenu", {1080, 1920});
  auto& title = eng::ui::MakeText(canvas.object(), "Title", "Cub Rescue", 120, eng::Color::Hex(0xFFF5DC));
  title.fontStyle = eng::FontStyle::Bold;
  title.object().AddComponent<eng::Outline>().effectDistance = {4, -4};
  eng::ui::Place(title, {0.5f, 1}, {0, -260}, {1000, 180});
}

}  // namespace

bool StartGame(eng::World& world, const AppOptions& options) {
  RegisterGalleryScene();
  eng::Scenes::Register(kTitleScene, BuildTitle);
  if (options.gallery) {
    world.LoadScene(kGallerySceneName);
    return true;
  }
  RegisterGameContent();
  ClockManager::Install(world);
  // The first launch switches sound effects on (the economy's first-launch defaults write the
  // same value); the level controller reads it when the scene starts.
  if (!eng::Settings::HasKey("Sound")) eng::Settings::SetInt("Sound", 1);
  if (options.level) {
    // The level controller and the level reader take the level from the stored "OpenLevel",
    // as they do when the map starts a level.
    eng::Settings::SetInt("OpenLevel", *options.level);
    world.LoadScene(kGameScene);
    return StartScriptedPlay(world, options);  // ---- added by GC: --shots / --autoplay runs
  }
  if (eng::Scenes::Find("map")) {
    world.LoadScene("map");
    return true;
  }
  world.LoadScene(kTitleScene);
  return true;
}

void FinishGame(eng::World& world, const AppOptions& options) {
  FinishScriptedPlay(world, options);  // ---- added by GC: the scripted run's report
  if (!options.report || !options.level || options.shotsFile || options.autoplay) return;
  RunReport r = CollectRunReport(world);
  r.level = *options.level;
  r.seed = options.seed.value_or(0);
  PrintRunReport(r);
}

}  // namespace cub
