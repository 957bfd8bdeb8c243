/*
 * Holds the player's lives, gems and boosts in memory and keeps the stored keys in step. Awake
 * loads them, or sets the starting amounts on the first launch; gem and life changes are stored
 * and flushed at once, while boost counts wait for the next disable or pause. It also applies the
 * stored volumes, handles escape each frame and opens the play menu for a level chosen on the map.
 */
#include "economy/init_script.h"

#include "economy/date_text.h"
#include "economy/goods_settings.h"
#include "economy/stored_keys.h"
#include "flow/game_event.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/storage/settings.h"
#include "presentation/sound_base.h"
#include "ui/menus/extra_operation.h"
#include "ui/menus/sound_switch_panel.h"

namespace cub {
namespace {

eng::Ref<InitScript>& Current() {
  static eng::Ref<InitScript> current;
  return current;
}

const eng::ResetOnNewProcess kReset{"InitScript", [] { InitScript::Reset(); }};

void Flush() { eng::Settings::Save(); }

// The scene that keeps "DateOfExit" unwritten when it is left: time spent in a level is play.
constexpr std::string_view kGameSceneName = "game";

}  // namespace

InitScript* InitScript::Instance() { return Current().get(); }

// The values are static and outlive a component, so they must be put back by hand.
void InitScript::Reset() {
  Current() = {};
  Lifes = 0, CapOfLife = 5, Gems = 0, AimBoost = 0, ExtraSwitchBallsBoost = 0, ColorBallBoost = 0;
  RestLifeTimer = 0;
  DateOfExit.clear();
}

void InitScript::Awake() {
  Current() = ref<InitScript>();
  const GoodsSettings& settings = GoodsSettings::Get();
  RestLifeTimer = keys::RestLifeTimer.Get();
  DateOfExit = keys::DateOfExit.Get();
  Gems = keys::Gems.Get();
  Lifes = keys::Lifes.Get();
  // The present static value serves as the default, so a boost count without a stored key stays as
  // it is.
  AimBoost = keys::AimBoost.Get(AimBoost);
  ExtraSwitchBallsBoost = keys::ExtraSwitchBallsBoost.Get(ExtraSwitchBallsBoost);
  ColorBallBoost = keys::ColorBallBoost.Get(ColorBallBoost);
  CapOfLife = settings.CapOfLife;
  TotalTimeForRestLifeHours = settings.TotalTimeForRestLifeHours;
  TotalTimeForRestLifeMin = settings.TotalTimeForRestLifeMin;
  TotalTimeForRestLifeSec = settings.TotalTimeForRestLifeSec;
  // First launch only: the flag stored here makes later launches keep the loaded values.
  if (keys::Lauched.Get() == 0) {
    Lifes = CapOfLife;
    Gems = settings.FirstGems;
    keys::Gems.Set(Gems);
    keys::Lifes.Set(Lifes);
    keys::Lauched.Set(1);
    keys::Music.Set(1.0f);
    keys::Sound.Set(1);
    // "0" equals no date text, so the first use of the daily counters resets them.
    keys::CheckTime.Set("0");
    StoreBoosts();
    Flush();
  }
  // Comes after the first-launch block because it reads the volumes stored there.
  ApplyVolumes();
}

void InitScript::ApplyVolumes() {
  SoundSwitchPanel::ApplyMusic(world(), keys::Music.Get());
  SoundSwitchPanel::ApplySound(world(), keys::Sound.Get());
}

void InitScript::Start() {}

void InitScript::Update() { ExtraOperation::PressEscape(world()); }

void InitScript::OnDisable() {
  keys::RestLifeTimer.Set(RestLifeTimer);
  keys::Lifes.Set(Lifes);
  // Elsewhere the exit time is stored, while leaving the game scene keeps the earlier one.
  if (world().activeScene() != kGameSceneName) keys::DateOfExit.Set(DateTimeText(LocalClock::Now()));
  keys::Gems.Set(Gems);
  StoreBoosts();
  Flush();
}

void InitScript::SaveOnPause() {
  // Unlike OnDisable, a pause leaves the stored timer untouched when the current one is zero or
  // less, and writes the exit date in every scene.
  if (RestLifeTimer > 0) keys::RestLifeTimer.Set(RestLifeTimer);
  keys::Lifes.Set(Lifes);
  keys::DateOfExit.Set(DateTimeText(LocalClock::Now()));
  keys::Gems.Set(Gems);
  StoreBoosts();
  Flush();
}

void InitScript::OnApplicationPause(bool paused) {
  if (paused) SaveOnPause();
}

// Runs on gaining and on losing focus alike, as the argument is ignored.
void InitScript::OnApplicationFocus(bool) {
  if (eng::Object* music = world().Find("Music"))
    if (auto* source = music->GetComponent<eng::AudioSource>()) source->Play();
}

void InitScript::OnDestroy() {
  // If a newer instance has already taken over in Awake, destroying the old one must not clear it.
  if (Current().get() == this) Current() = {};
}

// Writes the keys without flushing; callers flush once after their other writes.
void InitScript::StoreBoosts() const {
  keys::AimBoost.Set(AimBoost);
  keys::ExtraSwitchBallsBoost.Set(ExtraSwitchBallsBoost);
  keys::ColorBallBoost.Set(ColorBallBoost);
}

void InitScript::AddGems(int count) {
  Gems += count;
  keys::Gems.Set(Gems);
  Flush();
}

void InitScript::SpendGems(int count) {
  if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->coins);
  Gems -= count;
  keys::Gems.Set(Gems);
  Flush();
}

void InitScript::RestoreLifes() {
  Lifes = CapOfLife;
  keys::Lifes.Set(Lifes);
  Flush();
}

void InitScript::AddLife(int count) {
  Lifes += count;
  // With a cap of 5, 4 lives plus 3 give 5.
  if (Lifes > CapOfLife) Lifes = CapOfLife;
  keys::Lifes.Set(Lifes);
  Flush();
}

// Reading can also write: a count above the cap is cut down and stored before it is returned.
int InitScript::GetLife() {
  if (Lifes > CapOfLife) {
    Lifes = CapOfLife;
    keys::Lifes.Set(Lifes);
    Flush();
  }
  return Lifes;
}

void InitScript::SpendLife(int count) {
  if (Lifes <= 0) return;
  // Counts down from the stored number, not the one in memory, so a change to Lifes that was not
  // stored is lost here.
  Lifes = keys::Lifes.Get() - count;
  keys::Lifes.Set(Lifes);
  Flush();
}

int InitScript::BoostTypeSwitch(BoostType type) {
  switch (type) {
    case BoostType::AimBoost: return AimBoost;
    case BoostType::ColorBallBoost: return ColorBallBoost;
    case BoostType::ExtraSwitchBallsBoost: return ExtraSwitchBallsBoost;
  }
  eng::Log::Error("错误");
  return 0;
}

// Changes memory only; a negative count takes items away.
void InitScript::ChangeItemCount(BoostType type, int count) {
  switch (type) {
    case BoostType::AimBoost: AimBoost += count; break;
    case BoostType::ColorBallBoost: ColorBallBoost += count; break;
    case BoostType::ExtraSwitchBallsBoost: ExtraSwitchBallsBoost += count; break;
  }
}

void InitScript::OnLevelClicked(int level, bool menuOpen) {
  // A click counts only on the map with no menu open.
  if (menuOpen || GameEvent::GameStatus() != GameState::Map) return;
  // Stored before the state changes, so whatever responds to PlayMenu can already read the new
  // level.
  keys::OpenLevel.Set(level);
  Flush();
  GameEvent::SetGameStatus(GameState::PlayMenu);
}

}  // namespace cub
