/*
 * Wires a game scene's events to what the player sees. OnEnable subscribes to the shot and
 * field-built events and attaches one handler to each status of interest; from then on shots
 * refresh the move counter, drive the two characters and start the trail, while status entries
 * open banners or move the status on. The ten-moves warning crosses both routes: a shot arms it
 * and the next entry to Playing shows it. OnDisable clears the shared delegates and the register,
 * so the next scene has to wire itself again.
 */
#include "flow/game/register_list_in_game.h"

#include <cmath>
#include <fmt/format.h>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/event_register.h"
#include "flow/game/tutorial_card.h"
#include "flow/game_event.h"
#include "play/kuma_ani.h"
#include "play/mainscript.h"
#include "play/pao_ani.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/clip_player.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "ui/float_text.h"
#include "ui/menus/ui_tutorial.h"

namespace cub {
namespace {
const eng::ResetOnNewProcess kReset{"RegisterListInGame", [] { RegisterListInGame::movesLeftAtWin = -1; }};
}  // namespace

EventRegister& RegisterListInGame::Register() { return EventRegister::Instance(); }

void RegisterListInGame::OnEnable() {
  // The value is static and outlives the scene, so it is put back here to keep one level's result
  // out of the next.
  movesLeftAtWin = -1;
  auto self = ref<RegisterListInGame>();
  creatorBall::CreateOver.Subscribe(self, [self] { if (auto* r = self.get()) r->MovesCount(); });

  Ball::OnThrew.Subscribe(self, [self] { if (auto* r = self.get()) r->MovesCount(); });
  // This id is kept because the handler later detaches itself while the other shot handlers stay.
  pre10Id_ = Ball::OnThrew.Subscribe(self, [self] { if (auto* r = self.get()) r->RegisterPre10Move(); });
  Ball::OnThrew.Subscribe(self, [self] {
    if (auto* r = self.get())
      if (auto* p = r->paoAni.get()) p->Throw();
  });
  Ball::OnThrew.Subscribe(self, [self] {
    if (auto* r = self.get())
      if (auto* k = r->bearAni.get()) k->Throw();
  });
  Ball::OnThrew.Subscribe(self, [self] { if (auto* r = self.get()) r->FlyEffect(); });

  if (auto* k = bearAni.get()) k->Register();
  AllEventEnter();
}

// Discards the whole register, not just the handlers attached here, so a handler added by another
// component is lost with it. The next Instance() starts with no handlers.
void RegisterListInGame::OnDisable() {
  Ball::DelegateClear();
  EventRegister::Clear();
}

// GetState creates a missing state object, so handlers can be attached before their status has
// ever been entered.
void RegisterListInGame::AllEventEnter() {
  auto self = ref<RegisterListInGame>();
  auto& reg = Register();
  reg.GetState(GameState::WinProccess)->Enter.Add(self, [self] { if (auto* r = self.get()) r->WinProccess(); });
  reg.GetState(GameState::OutOfMoves)->Enter.Add(self, [self] { if (auto* r = self.get()) r->OutOfMove(); });
  reg.GetState(GameState::Tutorial)->Enter.Add(self, [self] { if (auto* r = self.get()) r->Tutorial(); });
  reg.GetState(GameState::GameOver)->Enter.Add(self, [self] { if (auto* r = self.get()) r->GameOver(); });
  reg.GetState(GameState::WaitAfterClose)->Enter.Add(self, [self] { if (auto* r = self.get()) r->WaitAfterClose(); });
  reg.GetState(GameState::WinMenu)->Enter.Add(self, [self] { if (auto* r = self.get()) r->WinMenu(); });
  reg.GetState(GameState::PreFailed)->Enter.Add(self, [self] { if (auto* r = self.get()) r->PreFailed(); });
  reg.GetState(GameState::PrePlayBanner)->Enter.Add(self, [self] { if (auto* r = self.get()) r->PrePlayBanner(); });
  reg.GetState(GameState::WinBanner)->Enter.Add(self, [self] { if (auto* r = self.get()) r->WinBanner(); });
}

void RegisterListInGame::MovesCount() {
  if (auto* t = moves.get()) t->text = fmt::format("{}", LevelData::LimitAmount());
}

// Checked on each shot until the amount reads exactly 10: at 11 it returns, at 10 it detaches
// itself and arms the warning. A level that starts with 8 moves does not arm it unless the amount
// is back at 10 on a later shot.
void RegisterListInGame::RegisterPre10Move() {
  if (int(LevelData::LimitAmount()) != 10) return;
  Ball::OnThrew.Unsubscribe(pre10Id_);
  auto self = ref<RegisterListInGame>();
  // The warning waits for the next entry to Playing instead of appearing during the shot. The
  // handle is stored so that Moves10Warring can detach itself.
  warningHandle_ = Register().GetState(GameState::Playing)->Enter.Add(self, [self] {
    if (auto* r = self.get()) r->Moves10Warring();
  });
}

void RegisterListInGame::Moves10Warring() {
  auto* ui = UiFloatText::Instance();
  // The scene's banner is lent to the float-text object only when that has none of its own;
  // without a float-text object the banner is switched on directly.
  if (ui && !ui->pre10MovesLeftBanner && tenMovesBanner) ui->pre10MovesLeftBanner = tenMovesBanner;
  if (ui && ui->pre10MovesLeftBanner)
    ui->Pre10MovesLeftBanner();
  else if (auto* banner = tenMovesBanner.get())
    banner->SetActive(true);
  if (auto* t = moves.get()) {
    t->color = eng::Color{1, 0, 0, 1};
    if (auto* outline = t->object().GetComponent<eng::Outline>()) outline->SetEnabled(true);
    if (auto* clip = t->object().GetComponent<eng::ClipPlayer>()) clip->Play();
  }
  if (auto* sound = SoundBase::Instance()) sound->PlaySound(sound->alert);
  // Detaching here makes this a one-time warning; otherwise each later return to Playing would
  // show the banner and sound the alert again.
  Register().GetState(GameState::Playing)->Enter.Remove(warningHandle_);
}

void RegisterListInGame::Tutorial() {
  // Play starts on every level but the first, whose tutorial panel holds it until it is closed
  // (it sets Playing then; without a panel to show, play starts at once). The level's tutorial
  // card (when it has one) shows over the field meanwhile and goes with the first shot.
  const mainscript* ms = mainscript::Instance();
  // The order of the tests matters: OpenUi has the effect of opening the panel, so it is reached
  // only on level 1. On level 2, or with no mainscript, the status goes straight to Playing.
  if (!(ms && ms->currentLevel == 1 && UiTutorial::OpenUi())) GameEvent::SetGameStatus(GameState::Playing);
  if (auto* card = tutorialCard.get(); card && ms) card->ShowFor(ms->currentLevel);
}

void RegisterListInGame::WaitAfterClose() { GameEvent::SetGameStatus(GameState::Playing); }

// Showing a banner leaves the status at PrePlayBanner; PrePlayAnimation sets Tutorial when its
// slide ends. Only the last branch sets it here.
void RegisterListInGame::PrePlayBanner() {
  auto* ui = UiFloatText::Instance();
  if (ui && !ui->readyGoBanner && readyGoBanner) ui->readyGoBanner = readyGoBanner;
  if (ui && ui->readyGoBanner) {
    ui->PrePlayBanner();
    return;
  }
  if (auto* banner = readyGoBanner.get()) {
    banner->SetActive(true);
    return;
  }
  // No banner in this scene: nothing would ever end it, so the level start goes on without.
  eng::Log::Warning("RegisterListInGame: no ready-go banner; going straight to Tutorial");
  GameEvent::SetGameStatus(GameState::Tutorial);
}

// Hangs a trail on the bubble just shot. It finds the bubble through the launcher cell, so the
// cell must still hold it when the shot event is raised; an empty cell gives no trail.
void RegisterListInGame::FlyEffect() {
  auto* ms = mainscript::Instance();
  Square* launcher = ms ? ms->boxCatapults.get() : nullptr;
  Ball* b = launcher ? launcher->Busy() : nullptr;
  if (!b) return;
  // A trail still on a bubble (a triple shot raises the shot event three times for the same
  // launcher bubble) is let go first, so no trail stays stuck on a bubble in the field.
  if (effect) DestroyFlyEffect();
  // From here control and stopId_ describe the new bubble, so the earlier trail must already have
  // used the old values to unsubscribe.
  control = b->ref<Ball>();
  auto self = ref<RegisterListInGame>();
  stopId_ = b->Stop.Subscribe(self, [self] { if (auto* r = self.get()) r->DestroyFlyEffect(); });
  eng::Object* fx = world().Instantiate(kFlyEffect, b->transform().position(), 0, nullptr);
  if (!fx) return;
  fx->transform().SetParent(&b->transform(), true);
  // Parenting kept the world position; zeroing the local one puts the trail exactly on the
  // bubble's origin, and it then follows the bubble.
  fx->transform().SetLocalPosition({});
  effect = fx->ref();
}

// Runs when the bubble stops or when a new shot replaces the trail. With no trail present it only
// drops the Stop subscription.
void RegisterListInGame::DestroyFlyEffect() {
  if (Ball* b = control.get()) b->Stop.Unsubscribe(stopId_);
  if (auto* fx = effect.get()) {
    // Unparented with its world position kept, the trail stays where the bubble left it and
    // lingers for kFlyEffectLinger instead of moving on with the bubble.
    fx->transform().SetParent(nullptr, true);
    world().Destroy(*fx, kFlyEffectLinger);
  }
  // Cleared at once although the object still lingers, so the next shot does not treat the old
  // trail as a current one.
  effect.reset();
}

}  // namespace cub
