#include "flow/event_register.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace cub {

namespace {
const eng::ResetOnNewProcess kReset{"EventRegister", [] { EventRegister::Reset(); }};
}  // namespace

std::shared_ptr<EventRegister> EventRegister::instance_;

EventRegister& EventRegister::Instance() {
  if (!instance_) instance_ = std::shared_ptr<EventRegister>(new EventRegister());
  return *instance_;
}

void EventRegister::SetState(GameState state) {
  auto keep = shared_from_this();  // a handler may Clear() the register while it runs
  eng::Log::Debug("currentState : {}", ToString(state));
  if (!states_.HasState(state)) states_.AddState<GameStateBase>(state);
  states_.SetState(state);
}

std::shared_ptr<GameStateBase> EventRegister::GetState(GameState state) {
  if (auto existing = states_.GetState<GameStateBase>(state)) return existing;
  // A state of another type under this tag refuses the new one; the caller still gets a live
  // (if unregistered) object rather than nothing.
  return states_.AddState<GameStateBase>(state);
}

void EventRegister::Clear() { instance_.reset(); }

void EventRegister::Reset() {
  Clear();
  GameStateBase::Reset();
}

}  // namespace cub
