#include "content/menus_content.h"

#include "content/confirmation_menu.h"
#include "content/game_scene.h"
#include "content/panel_look.h"
#include "content/templates_panels.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "ui/menus/ui_pause.h"
#include "ui/menus/ui_setting.h"
#include "ui/menus/ui_tutorial.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

eng::Ref<eng::Object> Widget(eng::Object& root, std::string_view path) {
  eng::Object* o = FindIn(root, path);
  return o ? o->ref() : eng::Ref<eng::Object>();
}

// Binds a button of the panel to one of its component's operations.
template <class Panel, class Fn>
void OnClick(eng::Object& root, std::string_view path, Panel& panel, Fn fn) {
  eng::Object* o = FindIn(root, path);
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  auto self = panel.template ref<Panel>();
  b->onClick.Subscribe([self, fn] {
    if (Panel* p = self.get()) (p->*fn)();
  });
}

void InstallPause(eng::Object& root) {
  auto& p = root.AddComponent<UiPause>();
  p.spacing = kMenuRowSpacing;
  p.closeMenuPause = Widget(root, "closeMenuPause");
  p.SoundOn = Widget(root, "SoundOn");
  p.MusicON = Widget(root, "MusicON");
  p.Map = Widget(root, "Map");
  p.soundOff = Widget(root, "SoundOn/soundOff");
  p.musicOff = Widget(root, "MusicON/musicOff");
  OnClick(root, "closeMenuPause", p, &UiPause::CloseButton);
  OnClick(root, "Window/Continue", p, &UiPause::CloseButton);
  OnClick(root, "SoundOn", p, &UiPause::SoundOff);
  OnClick(root, "MusicON", p, &UiPause::MusicOff);
  OnClick(root, "Map", p, &UiPause::OpenRetry);
}

void InstallSetting(eng::Object& root) {
  auto& s = root.AddComponent<UiSetting>();
  s.spacing = kMenuRowSpacing;
  s.closeSetting = Widget(root, "closeSetting");
  s.soundOn = Widget(root, "soundOn");
  s.musicOn = Widget(root, "musicOn");
  s.soundOff = Widget(root, "soundOn/soundOff");
  s.musicOff = Widget(root, "musicOn/musicOff");
  OnClick(root, "closeSetting", s, &UiSetting::CloseAnimation);
  OnClick(root, "soundOn", s, &UiSetting::SoundOff);
  OnClick(root, "musicOn", s, &UiSetting::MusicOff);
}

void InstallTutorial(eng::Object& root) {
  auto& t = root.AddComponent<UiTutorial>();
  if (eng::Object* mask = FindIn(root, "Click"))
    if (auto* image = mask->GetComponent<eng::Image>()) {
      t.mask = image->ref<eng::Image>();
      t.guideMask = image->material;
    }
  OnClick(root, "Click", t, &UiTutorial::Click);
}

// The game scene's menu holder: a screen canvas of its own for the back key's question.
void AddGameMenuHolder(eng::World& w, const GameSceneRefs&) {
  eng::Object& holder = w.CreateObject("MenuManager");
  holder.SetLayer(eng::layers::kUI);
  eng::RectOf(holder);
  auto& canvas = holder.AddComponent<eng::Canvas>();
  canvas.referenceResolution = panel::kCanvasReference;
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;
  canvas.sortingOrder = kConfirmationCanvasOrder;
  canvas.FitToScreen();
  AddMenuHolder(w, holder);
}

}  // namespace

void RegisterMenusContent() {
  static bool done = false;
  if (done) return;
  done = true;
  SetPanelComponent(UiTag::MenuPause, InstallPause);
  SetPanelComponent(UiTag::Setting, InstallSetting);
  SetPanelComponent(UiTag::Tutorial, InstallTutorial);
  AddGameScenePart("menus", AddGameMenuHolder);
}

}  // namespace cub
