#include "content/menus_content.h"

#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/render/button.h"
#include "ui/menus/ui_pause.h"
#include "ui/menus/ui_setting.h"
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

}  // namespace

void RegisterMenusContent() {
  static bool done = false;
  if (done) return;
  done = true;
  SetPanelComponent(UiTag::MenuPause, InstallPause);
  SetPanelComponent(UiTag::Setting, InstallSetting);
}

}  // namespace cub
