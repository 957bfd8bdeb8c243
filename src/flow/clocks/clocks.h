#pragma once
// The clock kinds of the clock service: a one-shot trigger, a repeating trigger and a clock
// that runs its callback on every step until its time is up. Clocks are plain objects advanced
// by ClockManager on physics steps; their resolution is the fixed step (0.02 s) and times
// accumulate as a float sum of the steps.
//
// A clock may name a target (an object or component): once the target is destroyed, for
// instance with its scene, the clock runs none of its callbacks and is dropped. A clock without
// a target keeps running across scene changes. To refer to the clock itself from its callback,
// capture a std::weak_ptr, not the returned std::shared_ptr (that would keep it alive forever).
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace eng {
class Component;
class Object;
}  // namespace eng

namespace cub {

/// What a clock works on; empty (the default) ties the clock to nothing.
class ClockTarget {
 public:
  ClockTarget() = default;
  template <class T>
  ClockTarget(const eng::Ref<T>& target) : target_(target.weak()), bound_(true) {}  // NOLINT
  ClockTarget(eng::Object& object);        // NOLINT
  ClockTarget(eng::Component& component);  // NOLINT

  /// True once a named target has been destroyed; never for an empty target.
  bool Gone() const {
    if (!bound_) return false;
    auto p = target_.lock();
    return !p || p->IsDestroyed();
  }

 private:
  std::weak_ptr<const eng::Destroyable> target_;
  bool bound_ = false;
};

class ClockBase {
 public:
  using Callback = std::function<void()>;
  virtual ~ClockBase() = default;

  float TriggerTime = 0;  // seconds until the clock fires
  float RealTime = 0;     // seconds accumulated since start or since the last firing
  Callback Function;      // what the clock runs; may be empty
  bool ReadyToDelete = false;  // finished or cancelled; the manager drops it at its next pass
  ClockTarget Target;     // the clock is dropped unrun once this is destroyed

  /// Advances the clock by time seconds, firing when RealTime reaches TriggerTime.
  virtual void TriggerMode(float time) = 0;
  /// Makes the clock fire now (RealTime 0, then one advance of 2^31 s). A clock that has
  /// already finished or was cancelled stays as it is.
  virtual void CompleteClock();

  float GetRealTime() const { return RealTime; }
  void SetRealTime(float time) { RealTime = time; }
  /// Starts the count again with a new trigger time (seconds).
  void ResetClock(float triggerTime) {
    RealTime = 0;
    TriggerTime = triggerTime;
  }
  void ResetRealTime() { RealTime = 0; }
  /// Cancels the clock; it does not fire again and is dropped at the next pass.
  void DeleteClock() { ReadyToDelete = true; }

 protected:
  /// Runs fn when it is set and the target is still there.
  void Run(const Callback& fn) const;
};

/// Fires once when its time is up, then finishes.
class TriggerClock : public ClockBase {
 public:
  void TriggerMode(float time) override;
};

/// A clock with completion callbacks, run once when it finishes.
class CompletingClock : public ClockBase {
 public:
  /// Appends a callback run when the clock completes.
  void AddMethod2OnComplete(Callback action) { _onComplete.push_back(std::move(action)); }

 protected:
  void RunOnComplete() const;
  std::vector<Callback> _onComplete;
};

/// Fires every TriggerTime seconds, _targetTime times (−1: endlessly), then completes.
class RepeatClock : public CompletingClock {
 public:
  explicit RepeatClock(int targetTime = -1) : _targetTime(targetTime) {}
  void TriggerMode(float time) override;

 private:
  int _targetTime;
  int _repeatTime = 0;
};

/// Runs Function on every step, the last one included, until TriggerTime is reached; then
/// completes.
class ContinueClock : public CompletingClock {
 public:
  void TriggerMode(float time) override;
};

}  // namespace cub
