#pragma once
// The process-wide status register: the machine that carries the game status and one state
// object per status that has been asked for. Each scene's flow wiring discards it when the
// scene ends (Clear), so every scene starts with an empty table of handlers.
#include <memory>

#include "flow/game_state.h"
#include "flow/game_state_base.h"
#include "flow/mode_system.h"

namespace cub {

class EventRegister : public std::enable_shared_from_this<EventRegister> {
 public:
  using Machine = ModeSystem<GameState, EventRegister>;

  /// The register; created with its machine and no state objects on first use (and after Clear).
  static EventRegister& Instance();
  /// The machine; its StateTag is the current status.
  Machine& States() { return states_; }
  const Machine& States() const { return states_; }

  /// Sets the status, creating its state object first when none exists; logs "currentState : "
  /// and the status name.
  void SetState(GameState state);
  /// The state object of a status, created and registered on first request; attach to and
  /// detach from its Enter here. Never empty.
  std::shared_ptr<GameStateBase> GetState(GameState state);

  /// Discards the register: the next Instance() is a fresh one whose status reads Map and
  /// whose states have no handlers. A change in progress finishes on the old register.
  static void Clear();
  /// The register and the ChangeState hook as at process start (tests).
  static void Reset();

  EventRegister(const EventRegister&) = delete;
  EventRegister& operator=(const EventRegister&) = delete;

 private:
  EventRegister() : states_(this) {}

  Machine states_;
  static std::shared_ptr<EventRegister> instance_;
};

}  // namespace cub
