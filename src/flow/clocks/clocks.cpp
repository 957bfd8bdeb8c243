/*
 * Advances clocks by adding each step to RealTime and, once TriggerTime is reached, running
 * callbacks and raising ReadyToDelete, which ClockManager acts on at a later pass.
 */
#include "flow/clocks/clocks.h"

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cub {

ClockTarget::ClockTarget(eng::Object& object) : target_(object.ref().weak()), bound_(true) {}

ClockTarget::ClockTarget(eng::Component& component)
    : target_(component.weak_from_this()), bound_(true) {}

void ClockBase::CompleteClock() {
  // Forcing a finished or cancelled clock would run its callbacks a second time.
  if (ReadyToDelete) return;
  RealTime = 0;
  TriggerMode(2147483648.0f);
}

void ClockBase::Run(const Callback& fn) const {
  if (fn && !Target.Gone()) fn();
}

void CompletingClock::RunOnComplete() const {
  const auto callbacks = _onComplete;  // a callback may append another
  for (const auto& fn : callbacks) Run(fn);
}

void TriggerClock::TriggerMode(float time) {
  RealTime += time;
  if (RealTime >= TriggerTime) {
    Run(Function);
    ReadyToDelete = true;
  }
}

void RepeatClock::TriggerMode(float time) {
  RealTime += time;
  if (RealTime < TriggerTime) return;
  Run(Function);
  // Restarting from 0 drops the overshoot: with 0.02 s steps, a TriggerTime of 0.05 fires at 0.06
  // and again 0.06 later.
  RealTime = 0;
  ++_repeatTime;
  if (_targetTime != -1 && _repeatTime >= _targetTime) {
    RunOnComplete();
    ReadyToDelete = true;
  }
}

void ContinueClock::TriggerMode(float time) {
  RealTime += time;
  Run(Function);
  if (RealTime >= TriggerTime) {
    // Marked before the completion callbacks run, so a CompleteClock called from one of them
    // returns at once.
    ReadyToDelete = true;
    RunOnComplete();
  }
}

}  // namespace cub
