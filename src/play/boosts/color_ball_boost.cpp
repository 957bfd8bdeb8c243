/*
 * Puts a one-shot power on the launcher bubble and keeps the references needed to undo it.
 * SpendBoost arms it; then either ResetPower restores the bubble and the stock, or the throw event
 * runs DisableCheck, which only lets go. Both endings drop the subscription and clear the
 * references, so the next spend starts fresh.
 */
#include "play/boosts/color_ball_boost.h"

#include "field/field_host.h"
#include "field/square.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "play/play_templates.h"
#include "ui/game_main/ui_game_main.h"

namespace cub {

Ball* LauncherBall() {
  FieldHost* host = FieldHost::Current();
  Square* box = host ? host->boxCatapults.get() : nullptr;
  return box ? box->Busy() : nullptr;
}

ColorBallBoost::~ColorBallBoost() { Detach(); }

void ColorBallBoost::ExtraRegister() {
  auto* screen = UiGameMain::Instance();
  auto* button = owner.get();
  if (screen && button) screen->AddIPower(*button, *this);
}

void ColorBallBoost::SpendBoost() {
  if (!LauncherBall()) {
    eng::Log::Debug("ColorBallBoost: no bubble in the launcher; the rainbow stays in stock");
    return;
  }
  // An earlier subscription goes first: throwId_ holds a single id, and overwriting it would leave
  // the old handler with no way to unsubscribe it.
  Detach();
  if (auto* button = owner.get())
    throwId_ = Ball::OnThrew.Subscribe(button->ref<eng::Component>(), [this] { DisableCheck(); });
  if (auto* screen = UiGameMain::Instance())
    screen->GetPower(*this);
  else
    GetPower();
  TakeFromStock();
}

bool ColorBallBoost::Enable() { return bool(_rainbow); }

void ColorBallBoost::GetPower() {
  Ball* ball = LauncherBall();
  if (!ball) return;
  _target = ball->ref<Ball>();
  eng::World& w = ball->world();
  if (eng::Object* fx = w.Instantiate(kRainbowEffect, ball->transform().position(), 0, &ball->object())) {
    fx->SetName("Rainbow");
    fx->transform().SetLocalPosition({0, 0, -10});
    _rainbow = fx->ref();
  }
  ball->colorBoost = true;
  ball->disableBasicExplosion = true;
  if (auto* sr = ball->spriteRenderer.get()) sr->SetEnabled(false);
}

// Undoes GetPower and the stock charge: with 3 in stock, spending leaves 2 and this gives 3 again.
// The refund is made even if the bubble is already gone.
void ColorBallBoost::ResetPower() {
  if (Ball* ball = _target.get()) {
    ball->colorBoost = false;
    ball->disableBasicExplosion = false;
    if (auto* sr = ball->spriteRenderer.get()) sr->SetEnabled(true);
  }
  if (eng::Object* fx = _rainbow.get()) fx->world().Destroy(*fx);
  _rainbow.reset();
  _target.reset();
  Detach();
  InitScript::ChangeItemCount(m_BoostType, 1);
  ShowCount();
  SetCheck(false);
}

// Unlike ResetPower, this leaves colorBoost and disableBasicExplosion set on the thrown bubble.
void ColorBallBoost::DisableCheck() {
  SetCheck(false);
  Detach();
  // The rainbow has gone with the shot: it can no longer be taken back (nor returned to stock).
  _rainbow.reset();
  _target.reset();
}

// An id of 0 means no subscription, so a repeated call does nothing.
void ColorBallBoost::Detach() {
  if (throwId_) Ball::OnThrew.Unsubscribe(throwId_);
  throwId_ = 0;
}

}  // namespace cub
