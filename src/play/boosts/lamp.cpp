/*
 * Runs a power-up lamp from charging to the shot that spends it. The field-built event leads to
 * SetUp; Fill then raises the gauge, and OnClick on a full lamp goes to GetPower, through the game
 * screen when there is one, or to ResetPower if already chosen. The gauge image's fill amount is
 * the only store of the charge, so a lamp without that image reads as empty.
 */
#include "play/boosts/lamp.h"

#include <algorithm>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "flow/game_event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/image.h"
#include "play/boosts/color_ball_boost.h"
#include "presentation/sound_base.h"
#include "ui/game_main/ui_game_main.h"

namespace cub {

void Lamp::Awake() {
  creatorBall::CreateOver.Subscribe(ref<Lamp>(), [this] { SetUp(); });
}

void Lamp::OnDestroy() { Detach(); }

void Lamp::SetUp() {
  if (int(colorLamp) == 0) eng::Log::Error("lamp's color not defined");
  if (!Offered(powerup)) {
    object().SetActive(false);
    return;
  }
  SetFill(0);
  if (auto* o = light.get()) o->SetActive(false);
  if (auto* o = lightningEffect.get()) o->SetActive(false);
  if (auto* screen = UiGameMain::Instance()) {
    screen->AddIPower(*this, *this);
    screen->AddLamp(colorLamp, *this, *this);
  }
}

bool Lamp::Offered(Powerups p) {
  // Flags are stored from value 1 on: value 1 reads powerups[0], while value 0 gives -1 and is
  // refused before the cast to an unsigned index.
  const int flag = int(p) - 1;
  return flag >= 0 && flag < int(LevelData::powerups.size()) && LevelData::powerups[std::size_t(flag)] != 0;
}

float Lamp::Charge() const {
  auto* gauge = fillRect.get();
  return gauge ? gauge->fillAmount : 0.f;
}

bool Lamp::MaxEnergy() const { return Charge() >= 1; }

void Lamp::SetFill(float amount) {
  if (auto* gauge = fillRect.get()) gauge->fillAmount = amount;
}

void Lamp::FadeGauge(float delta) {
  // The clamp makes a fade reversible only from an opacity of at least 0.5: 1 goes to 0.5 and back
  // to 1, but 0.3 would go to 0 and return as 0.5.
  if (auto* gauge = fillRect.get()) gauge->color.a = std::clamp(gauge->color.a + delta, 0.f, 1.f);
}

void Lamp::Fill() {
  if (MaxEnergy()) return;
  const GameState s = GameEvent::GameStatus();
  if (s != GameState::BlockedGame && s != GameState::Playing) return;
  SetFill(Charge() + kFillStep);
  // Sound and glow belong to the one step that reaches 1; later calls return at the top.
  if (!MaxEnergy()) return;
  if (auto* sound = SoundBase::Instance()) sound->PlaySound(sound->powerup_fill);
  if (auto* o = light.get()) o->SetActive(true);
}

void Lamp::OnClick() {
  if (!LauncherBall() || !MaxEnergy() || GameEvent::GameStatus() != GameState::Playing) return;
  if (_choice) {
    ResetPower();
    return;
  }
  if (auto* screen = UiGameMain::Instance())
    screen->GetPower(*this);
  else
    GetPower();
}

bool Lamp::Enable() {
  Ball* ball = LauncherBall();
  return ball && powerup != Powerups::NONE && ball->PowerUp() == powerup;
}

void Lamp::GetPower() {
  Ball* ball = LauncherBall();
  if (!ball) return;
  ball->SetPowerUp(powerup);
  FadeGauge(-kChosenFade);
  // Drops an earlier subscription first, since throwId_ holds one id and overwriting it would
  // leave the old callback attached.
  Detach();
  throwId_ = Ball::OnThrew.Subscribe(ref<Lamp>(), [this] { RegisterInBallThrow(); });
  if (auto* o = lightningEffect.get()) o->SetActive(true);
  if (auto* o = light.get()) o->SetActive(false);
  _choice = true;
}

void Lamp::ResetPower() {
  // Without a launcher bubble the lamp's own state is still restored.
  if (Ball* ball = LauncherBall()) {
    ball->SetPowerUp(Powerups::NONE);
    ball->ResetPrefab();
  }
  FadeGauge(kChosenFade);
  SetFill(1);
  if (auto* o = light.get()) o->SetActive(true);
  _choice = false;
  Detach();
}

void Lamp::RegisterInBallThrow() {
  SetFill(0);
  FadeGauge(kChosenFade);
  if (auto* sound = SoundBase::Instance()) sound->PlaySoundsRandom(sound->powerup_click);
  _choice = false;
  Detach();
}

void Lamp::Detach() {
  // Id 0 means not subscribed, so repeated calls do nothing.
  if (throwId_) Ball::OnThrew.Unsubscribe(throwId_);
  throwId_ = 0;
}

}  // namespace cub
