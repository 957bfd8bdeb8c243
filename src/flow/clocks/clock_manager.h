#pragma once
// The clock service: one per process, created on first use, surviving scene changes. It
// advances its clocks, in creation order, after every physics step of each world it is
// installed on; with the world's time stopped, its clocks stop too.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "flow/clocks/clocks.h"

namespace eng {
class World;
}

namespace cub {

class ClockManager : public std::enable_shared_from_this<ClockManager> {
 public:
  /// The clock service; created on first use (and after Dispose). Its clocks advance once it
  /// is installed on a world.
  static ClockManager& Instance();
  /// Hooks the clock service to world's physics steps (once per world; the app does it at start).
  static void Install(eng::World& world);

  /// A clock that runs functions once, triggerTime seconds from now.
  std::shared_ptr<TriggerClock> CreateTriggerClock(float triggerTime, ClockBase::Callback functions,
                                                   ClockTarget target = {});
  /// A clock that runs functions every triggerTime seconds, repeatTime times (−1: endlessly);
  /// with immediately it fires at the first step.
  std::shared_ptr<RepeatClock> CreateRepeatClock(float triggerTime, ClockBase::Callback functions,
                                                 int repeatTime, bool immediately,
                                                 ClockTarget target = {});
  /// A clock that runs functions on every step until triggerTime seconds have passed.
  std::shared_ptr<ContinueClock> CreateContinueClock(float triggerTime, ClockBase::Callback functions,
                                                     ClockTarget target = {});

  /// Drops every clock and discards the service; the next Instance() is a fresh one.
  void Dispose();
  /// One pass over the clocks with the step's duration in seconds; called after each physics step.
  void Advance(float stepSeconds);
  /// Clocks in the list (finished ones stay until the pass after they finish).
  std::size_t Count() const { return _list.size(); }

  /// Discards the service, as at process start (tests).
  static void Reset();

 private:
  template <class C> std::shared_ptr<C> Append(std::shared_ptr<C> clock, float triggerTime,
                                               ClockBase::Callback functions, ClockTarget target);

  std::vector<std::shared_ptr<ClockBase>> _list;  // creation order
  static std::shared_ptr<ClockManager> instance_;
};

}  // namespace cub
