/*
 * Keeps one game screen as the instance and routes two kinds of traffic through it. A burst
 * bubble's colour goes from Ball::OnDestroy through AddItemPower to the lamp of that colour, and a
 * power bound for the launcher bubble goes through GetPower, which resets the others first. Powers
 * and lamps are raw pointers stored beside a Ref to their owner, and that Ref must be tested
 * before the pointer is used.
 */
#include "ui/game_main/ui_game_main.h"

#include <algorithm>

#include "field/ball.h"
#include "flow/game_event.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "ui/menus/ui_pause.h"

namespace cub {
namespace {

const eng::ResetOnNewProcess kReset{"UiGameMain", [] { UiGameMain::Reset(); }};

}  // namespace

void UiGameMain::Awake() {
  if (auto* other = instance_.get(); other && other != this) {
    eng::Log::Warning("UiGameMain: a second game screen in the scene; it removes itself");
    world().Destroy(object());
    return;
  }
  instance_ = ref<UiGameMain>();
}

void UiGameMain::Start() {
  eng::Object* button = pause.get();
  eng::Button* b = button ? button->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  auto self = ref<UiGameMain>();
  b->onClick.Subscribe(self, [self] {
    if (UiGameMain* s = self.get()) s->Pause();
  });
}

void UiGameMain::Pause() {
  const GameState s = GameEvent::GameStatus();
  if (s != GameState::Playing && s != GameState::BlockedGame) return;
  // The status changes only after the panel has opened, so a failed opening leaves the game in
  // play.
  if (!UiPause::OpenUi(pause.get())) {
    eng::Log::Warning("UiGameMain: the pause panel cannot be opened");
    return;
  }
  GameEvent::SetGameStatus(GameState::Pause);
}

void UiGameMain::OnEnable() {
  // A non-zero id means already subscribed; a second subscription would fill the lamp twice for
  // one bubble.
  if (destroyId_) return;
  destroyId_ = Ball::OnDestroy.Subscribe(ref<UiGameMain>(), [this](ItemColor color) { AddItemPower(color); });
}

void UiGameMain::OnDisable() {
  if (destroyId_) Ball::OnDestroy.Unsubscribe(destroyId_);
  destroyId_ = 0;
}

void UiGameMain::OnDestroy() {
  // A duplicate screen that Awake removed must not clear the reference to the first one.
  if (instance_.get() == this || !instance_) instance_.reset();
}

void UiGameMain::AddIPower(eng::Component& owner, IPowerBall& power) {
  // Dead entries go first: a new power could sit at the address of a destroyed one and would then
  // be ignored as a duplicate.
  std::erase_if(_power, [](const PowerEntry& e) { return !e.owner; });
  if (std::any_of(_power.begin(), _power.end(), [&](const PowerEntry& e) { return e.power == &power; })) return;
  _power.push_back({owner.ref<eng::Component>(), &power});
}

void UiGameMain::GetPower(IPowerBall& power) {
  // Taking back may run callbacks that register or drop powers: walk a copy.
  const std::vector<PowerEntry> registered = _power;
  for (const PowerEntry& e : registered)
    if (e.owner && e.power != &power && e.power->Enable()) e.power->ResetPower();
  power.GetPower();
}

void UiGameMain::AddLamp(ItemColor color, eng::Component& owner, ILampFill& fill) {
  lamp[color] = {owner.ref<eng::Component>(), &fill};
}

void UiGameMain::AddItemPower(ItemColor color) {
  auto it = lamp.find(color);
  if (it == lamp.end()) return;
  if (!it->second.owner) {
    lamp.erase(it);
    return;
  }
  it->second.lamp->Fill();
}

std::vector<IPowerBall*> UiGameMain::Powers() const {
  std::vector<IPowerBall*> out;
  for (const PowerEntry& e : _power)
    if (e.owner) out.push_back(e.power);
  return out;
}

ILampFill* UiGameMain::LampOf(ItemColor color) const {
  auto it = lamp.find(color);
  return it != lamp.end() && it->second.owner ? it->second.lamp : nullptr;
}

}  // namespace cub
