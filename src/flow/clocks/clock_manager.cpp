#include "flow/clocks/clock_manager.h"

#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace cub {

namespace {
// Marks a world whose physics steps already drive the clock service.
struct ClockHook {};
const eng::ResetOnNewProcess kReset{"ClockManager", [] { ClockManager::Reset(); }};
}  // namespace

std::shared_ptr<ClockManager> ClockManager::instance_;

ClockManager& ClockManager::Instance() {
  if (!instance_) instance_ = std::make_shared<ClockManager>();
  return *instance_;
}

void ClockManager::Install(eng::World& world) {
  if (world.Service<ClockHook>()) return;
  world.SetService(std::make_shared<ClockHook>());
  // The hook drives whichever service is current, so one created after a Dispose runs too.
  world.AddHook(eng::Phase::AfterFixedStep, [](float dt) {
    if (instance_) instance_->Advance(dt);
  });
}

template <class C>
std::shared_ptr<C> ClockManager::Append(std::shared_ptr<C> clock, float triggerTime,
                                        ClockBase::Callback functions, ClockTarget target) {
  clock->TriggerTime = triggerTime;
  clock->Function = std::move(functions);
  clock->Target = std::move(target);
  _list.push_back(clock);
  return clock;
}

std::shared_ptr<TriggerClock> ClockManager::CreateTriggerClock(float triggerTime, ClockBase::Callback functions,
                                                               ClockTarget target) {
  return Append(std::make_shared<TriggerClock>(), triggerTime, std::move(functions), std::move(target));
}

std::shared_ptr<RepeatClock> ClockManager::CreateRepeatClock(float triggerTime, ClockBase::Callback functions,
                                                             int repeatTime, bool immediately,
                                                             ClockTarget target) {
  auto clock = Append(std::make_shared<RepeatClock>(repeatTime), triggerTime, std::move(functions),
                      std::move(target));
  if (immediately) clock->RealTime = triggerTime;
  return clock;
}

std::shared_ptr<ContinueClock> ClockManager::CreateContinueClock(float triggerTime, ClockBase::Callback functions,
                                                                 ClockTarget target) {
  return Append(std::make_shared<ContinueClock>(), triggerTime, std::move(functions), std::move(target));
}

void ClockManager::Dispose() {
  _list.clear();
  if (instance_.get() == this) instance_.reset();
}

void ClockManager::Advance(float stepSeconds) {
  auto keep = shared_from_this();  // a callback may Dispose the service
  // The length is read again each round: clocks created by callbacks are appended and advanced
  // in this pass when the loop reaches them. Removing a clock moves the next one into its index,
  // and that one waits for the next pass (losing this step's time), as the game's timings have it.
  for (std::size_t i = 0; i < _list.size(); ++i) {
    std::shared_ptr<ClockBase> clock = _list[i];
    if (clock->Target.Gone()) clock->ReadyToDelete = true;
    if (clock->ReadyToDelete) {
      _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    clock->TriggerMode(stepSeconds);
  }
}

void ClockManager::Reset() {
  if (instance_) instance_->Dispose();
}

}  // namespace cub
