#pragma once
// The state object of one game status: the handlers its entry runs, and the process-wide hook
// told about every entry.
#include <functional>

#include "flow/enter_event.h"
#include "flow/game_state.h"
#include "flow/mode_system.h"
#include "platform/core/event.h"

namespace cub {

class EventRegister;

class GameStateBase : public ModeStateBase<GameState, EventRegister> {
 public:
  /// Run, in attachment order, each time this status is entered.
  EnterEvent Enter;
  /// Run by StateUpdate when set.
  std::function<void()> UpdateOver;
  /// Run on every entry into any status, after that status's Enter handlers, with the status
  /// current by then (a later one when an Enter handler set another status).
  static eng::Event<GameState> ChangeState;

  /// Runs Enter, then ChangeState with the machine's current tag.
  void DoBeforeEntering() override;
  /// Runs UpdateOver when set.
  void StateUpdate() override;

  /// Drops every ChangeState subscriber, as at process start (tests).
  static void Reset();
};

}  // namespace cub
