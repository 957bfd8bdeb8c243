#include "flow/game_state_base.h"

namespace cub {

eng::Event<GameState> GameStateBase::ChangeState;

void GameStateBase::DoBeforeEntering() {
  Enter.Invoke();
  // Read the tag after the handlers: a nested change has already moved it on.
  if (!ChangeState.Empty() && MSystem) ChangeState.Invoke(MSystem->StateTag());
}

void GameStateBase::StateUpdate() {
  if (UpdateOver) UpdateOver();
}

void GameStateBase::Reset() { ChangeState.Clear(); }

}  // namespace cub
