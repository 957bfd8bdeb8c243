#include "flow/game_event.h"

#include "flow/event_register.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace cub {

namespace {
const eng::ResetOnNewProcess kReset{"GameEvent", [] { GameEvent::Reset(); }};
}  // namespace

eng::Ref<GameEvent> GameEvent::instance_;

GameState GameEvent::GameStatus() { return EventRegister::Instance().States().StateTag(); }

void GameEvent::SetGameStatus(GameState value) { EventRegister::Instance().SetState(value); }

void GameEvent::Awake() {
  // A Ref to a GameEvent destroyed with its scene reads as empty, so the new scene's one takes over.
  if (!instance_) {
    instance_ = ref<GameEvent>();
  } else if (&instance_->object() != &object()) {
    world().Destroy(object());
  }
}

void GameEvent::OnEnable() {
  sceneLoadedId_ = world().sceneLoaded.Subscribe(
      ref<GameEvent>(), [this](const std::string& sceneName) { OnSceneLoaded(sceneName); });
}

void GameEvent::OnDisable() {
  world().sceneLoaded.Unsubscribe(sceneLoadedId_);
  sceneLoadedId_ = 0;
}

void GameEvent::OnSceneLoaded(const std::string& sceneName) {
  if (sceneName == kMapScene) SetGameStatus(GameState::Map);
}

}  // namespace cub
