/*
 * Switches sound and music on and off, and moves a row of buttons out of the close button and
 * back. A tap flips the mark, stores the new value, saves it and applies it to the audio objects.
 * Place fixes closePoint_, which FanOut starts from and FoldThen returns to, so it has to run
 * before a fold. The derived panel supplies the widgets and, through the continuation, decides
 * what happens once the row is folded.
 */
#include "ui/menus/sound_switch_panel.h"

#include <cmath>

#include "economy/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"
#include "platform/storage/settings.h"
#include "presentation/sound_base.h"
#include "ui/menus/screen_point.h"

namespace cub {
namespace {

void Show(const eng::Ref<eng::Object>& mark, bool shown) {
  if (eng::Object* o = mark.get()) o->SetActive(shown);
}

// A switch's tap: its "off" mark flips; true when the switch is on afterwards.
bool Flip(const eng::Ref<eng::Object>& mark) {
  const eng::Object* o = mark.get();
  // The visible mark is the switch's state. A missing mark counts as on, so the tap turns the
  // switch off.
  const bool wasOff = o && o->activeSelf();
  Show(mark, !wasOff);
  return wasOff;
}

}  // namespace

void SoundSwitchPanel::ApplySound(eng::World& w, int sound) {
  if (SoundBase* player = SoundBase::Instance())
    if (eng::AudioSource* source = player->source.get()) source->volume = sound != 0 ? 1.f : 0.f;
  eng::AudioSystem::Of(w).mixer().SetFloat("soundVolume", sound != 0 ? kSoundOnDecibels : kSoundOffDecibels);
}

void SoundSwitchPanel::ApplyMusic(eng::World& w, float music) {
  if (eng::Object* o = w.Find("Music"))
    if (auto* source = o->GetComponent<eng::AudioSource>()) source->volume = music;
}

void SoundSwitchPanel::SoundOff() {
  PlaySoundButton();
  const int sound = Flip(soundOff) ? 1 : 0;
  keys::Sound.Set(sound);
  eng::Settings::Save();
  ApplySound(world(), sound);
}

void SoundSwitchPanel::MusicOff() {
  PlaySoundButton();
  const float music = Flip(musicOff) ? 1.f : 0.f;
  keys::Music.Set(music);
  eng::Settings::Save();
  ApplyMusic(world(), music);
}

void SoundSwitchPanel::SoundInit() { Show(soundOff, keys::Sound.Get() == 0); }
void SoundSwitchPanel::MusicInit() { Show(musicOff, keys::Music.Get() == 0); }

eng::Vec3 SoundSwitchPanel::PanelPointOf(const eng::Object& widget) const {
  // Through the screen: this panel's canvas may not be laid out yet in the frame it opens.
  const eng::Vec2 screen = ScreenPointOf(widget);
  const eng::Canvas* own = object().GetComponentInParent<eng::Canvas>();
  const float scale = own ? own->scaleFactor() : 1.f;
  const eng::Vec2 centre{float(eng::Screen::width()) / 2, float(eng::Screen::height()) / 2};
  // Offset from the screen's middle, turned from pixels into canvas units: with a width of 1080
  // and a scale of 1.5, x = 840 gives (840 - 540) / 1.5 = 200.
  return {(screen.x - centre.x) / scale, (screen.y - centre.y) / scale, 0};
}

void SoundSwitchPanel::Awake() {
  // Taken before Place moves the close button, or the template's position would be lost.
  if (eng::Object* close = CloseWidget()) templateClose_ = closePoint_ = close->transform().localPosition();
}

void SoundSwitchPanel::Place(eng::Object* parent) {
  folding_ = false;
  closePoint_ = parent ? PanelPointOf(*parent) : templateClose_;
  if (eng::Object* close = CloseWidget()) FanOut(*close, closePoint_, Row(), RowSpacing());
  SoundInit();
  MusicInit();
}

void SoundSwitchPanel::FanOut(eng::Object& close, eng::Vec3 at, const std::vector<eng::Object*>& row, float spacing) {
  close.transform().SetLocalPosition(at);
  // Towards the right unless the last button would leave the panel's rectangle.
  float direction = 1;
  if (const auto* rt = object().GetComponent<eng::RectTransform>()) {
    const eng::Rect r = rt->rect();
    const float reach = spacing * float(row.size());
    // Left is chosen only when the right overflows and the left fits; if neither fits, the row
    // goes right. On a panel from -500 to 500 with two buttons 300 apart, at.x = 100 reaches 700
    // to the right and -500 to the left, so the row goes left.
    if (at.x + reach > r.x + r.w && at.x - reach >= r.x) direction = -1;
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    eng::Object& b = *row[i];
    // An earlier fan or fold may still be moving this button towards another point.
    eng::tween::Kill(b);
    b.transform().SetLocalPosition(at);
    const eng::Vec3 to{at.x + direction * spacing * float(i + 1), at.y, at.z};
    eng::tween::LocalMove(b, to, kFanSeconds).SetUpdate(true);
  }
}

void SoundSwitchPanel::FoldThen(std::function<void()> then) {
  if (folding_) return;  // a second tap while it folds
  // Stays set after the row arrives, so the continuation has to clear it or later closes are
  // ignored until the next Place.
  folding_ = true;
  // Named on the base class: a virtual call would reach the panel's own override, and UiPause's
  // would close the panel before the fold.
  UiBase::UiClose();
  const std::vector<eng::Object*> row = Row();
  // An empty row has no last move to carry the continuation, so it runs at once, as it does for an
  // inactive panel.
  if (row.empty() || !object().activeInHierarchy()) {
    if (then) then();
    return;
  }
  for (std::size_t i = 0; i < row.size(); ++i) {
    eng::Object& b = *row[i];
    eng::tween::Kill(b);
    auto& t = eng::tween::LocalMove(b, closePoint_, kFanSeconds).SetUpdate(true);
    // The moves start together and last equally long, so one completion stands for the whole row
    // and the continuation runs once.
    if (i + 1 == row.size()) t.OnComplete(std::move(then));
  }
}

}  // namespace cub
