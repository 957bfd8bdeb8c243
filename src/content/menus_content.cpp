/*
 * Connects the pause, settings and tutorial panels to their components. RegisterMenusContent hands
 * over one installer per UiTag; an installer receives a panel's root, adds the component, then
 * looks up widgets by path and binds buttons to its calls. The paths must match the names in the
 * panel's template: a wrong one raises no error here, it leaves an empty reference or a button
 * that does nothing.
 */
#include "content/menus_content.h"

#include "content/confirmation_menu.h"
#include "content/game_scene.h"
#include "content/panel_binding.h"
#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "ui/menus/ui_pause.h"
#include "ui/menus/ui_setting.h"
#include "ui/menus/ui_tutorial.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

void InstallPause(eng::Object& root) {
  auto& p = root.AddComponent<UiPause>();
  p.spacing = kMenuRowSpacing;
  p.closeMenuPause = ObjectAt(root, "closeMenuPause");
  p.SoundOn = ObjectAt(root, "SoundOn");
  p.MusicON = ObjectAt(root, "MusicON");
  p.Map = ObjectAt(root, "Map");
  // The off mark is found through its button, so renaming that button in the template loses both
  // references.
  p.soundOff = ObjectAt(root, "SoundOn/soundOff");
  p.musicOff = ObjectAt(root, "MusicON/musicOff");
  Bind(root, "closeMenuPause", p, &UiPause::CloseButton);
  // Shares CloseButton with closeMenuPause, so both ways out of the pause run the same code.
  Bind(root, "Window/Continue", p, &UiPause::CloseButton);
  Bind(root, "SoundOn", p, &UiPause::SoundOff);
  Bind(root, "MusicON", p, &UiPause::MusicOff);
  Bind(root, "Map", p, &UiPause::OpenRetry);
}

void InstallSetting(eng::Object& root) {
  auto& s = root.AddComponent<UiSetting>();
  s.spacing = kMenuRowSpacing;
  s.closeSetting = ObjectAt(root, "closeSetting");
  s.soundOn = ObjectAt(root, "soundOn");
  s.musicOn = ObjectAt(root, "musicOn");
  s.soundOff = ObjectAt(root, "soundOn/soundOff");
  s.musicOff = ObjectAt(root, "musicOn/musicOff");
  Bind(root, "closeSetting", s, &UiSetting::CloseAnimation);
  Bind(root, "soundOn", s, &UiSetting::SoundOff);
  Bind(root, "musicOn", s, &UiSetting::MusicOff);
}

void InstallTutorial(eng::Object& root) {
  auto& t = root.AddComponent<UiTutorial>();
  // Both fields come from the one image and keep their defaults when "Click" or its image is
  // absent.
  if (eng::Object* mask = FindIn(root, "Click"))
    if (auto* image = mask->GetComponent<eng::Image>()) {
      t.mask = image->ref<eng::Image>();
      t.guideMask = image->material;
    }
  Bind(root, "Click", t, &UiTutorial::Click);
}

// The game scene's menu holder: a screen canvas of its own for the back key's question.
void AddGameMenuHolder(eng::World& w, const GameSceneRefs&) {
  eng::Object& holder = PanelCanvas(w, "MenuManager", kConfirmationCanvasOrder);
  AddMenuHolder(w, holder);
}

}  // namespace

void RegisterMenusContent() {
  static bool done = false;
  // Later calls stop here, so the game scene part is added just once per process.
  if (done) return;
  done = true;
  SetPanelComponent(UiTag::MenuPause, InstallPause);
  SetPanelComponent(UiTag::Setting, InstallSetting);
  SetPanelComponent(UiTag::Tutorial, InstallTutorial);
  AddGameScenePart("menus", AddGameMenuHolder);
}

}  // namespace cub
