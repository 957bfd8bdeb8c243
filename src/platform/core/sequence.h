#pragma once
// Timed sequences as C++20 coroutines. A function returning Co can wait with
//   co_await NextFrame();  co_await EndOfFrame();  co_await FixedStep();
//   co_await Seconds(0.5f);  co_await OtherSequence();
//   auto ready = Until([&] { return done; });  co_await ready;
// and is started by a component (Component::StartSequence), which owns it: the sequence stops
// when the owner's object is destroyed or deactivated. While the world's time scale is 0 the
// frames that pass do not count for its waits: only SecondsRealtime resumes then.
//
// g++ 12 may destroy a temporary inside a co_await operand twice (a lambda closure passed to a
// call in the operand is copied bitwise and both copies are destroyed). So keep non-trivial
// temporaries out of co_await expressions: condition waits must be named first (awaiting the
// temporary does not compile), and child sequences take their non-trivial arguments from named
// locals.
//
// Awaiting a child Co starts it inline from await_suspend and resumes the parent directly when
// the child finishes at once, so a loop over children that finish immediately never grows the
// stack (g++ 12 makes symmetric transfer a real tail call only at -O2 without sanitizers).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

class Scheduler;
class Component;

/// Shared by every frame of one started sequence; queues hold it to test for cancellation.
struct SequenceState {
  Scheduler* scheduler = nullptr;
  Component* owner = nullptr;      // cleared when cancelled; never used after that
  std::coroutine_handle<> top;     // the outermost frame, destroyed by the scheduler
  bool cancelled = false;
  bool finished = false;
  int running = 0;                 // > 0 while its code executes
  std::weak_ptr<SequenceState> self;
};

class [[nodiscard]] Co {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Handle parent;                  // the frame awaiting this one, if any
    SequenceState* state = nullptr; // set when started or awaited
    bool runningInline = false;     // inside the await_suspend that started it
    Co get_return_object() { return Co(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Co() = default;
  explicit Co(Handle h) : h_(h) {}
  Co(Co&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Co& operator=(Co&& o) noexcept {
    if (this != &o) { if (h_) h_.destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Co(const Co&) = delete;
  ~Co() { if (h_) h_.destroy(); }

  // Awaiting a child sequence.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  bool await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  /// Gives up ownership of the frame (the scheduler takes it).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

/// A started sequence, as its starter sees it.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceState> s) : s_(std::move(s)) {}
  /// True while the sequence has neither finished nor been stopped.
  bool running() const { return s_ && !s_->finished && !s_->cancelled; }
  explicit operator bool() const { return running(); }
  const std::shared_ptr<SequenceState>& state() const { return s_; }
  // Awaiting a handle waits until that sequence ends.
  bool await_ready() const noexcept { return !running(); }
  void await_suspend(Co::Handle h);
  void await_resume() const noexcept {}
 private:
  std::shared_ptr<SequenceState> s_;
};

enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Condition, EndOfFrame, FixedStep };

/// One waiting frame of a sequence.
struct Waiter {
  std::coroutine_handle<> handle;
  std::shared_ptr<SequenceState> state;
  WaitKind kind = WaitKind::NextFrame;
  double target = 0;              // time to reach for the Seconds kinds
  std::uint64_t frame = 0;        // frame it began waiting in
  std::uint64_t fixedStep = 0;    // fixed step count it began waiting in
  std::function<bool()> ready;    // for Condition: resume when true
};

/// Holds the waiting sequences of one world and resumes them at the points of the tick.
class Scheduler {
 public:
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  /// The clocks the waits compare against; set by the world every frame and fixed step.
  struct Clock {
    double time = 0, unscaledTime = 0;
    std::uint64_t frame = 0, fixedSteps = 0;
    // Game time stands still (time scale 0): next-frame, end-of-frame and condition waits hold
    // too, so a frozen level's sequences go on exactly where they stopped. Only unscaled
    // seconds (SecondsRealtime) run on.
    bool frozen = false;
  };
  Clock& clock() { return clock_; }

  /// Starts co owned by owner; runs it up to its first wait.
  std::shared_ptr<SequenceState> Start(Component* owner, Co co);
  /// Stops a sequence; its frames are destroyed now or, if it is running, when it next waits.
  void Cancel(const std::shared_ptr<SequenceState>& s);
  void Enqueue(Waiter&& w);

  /// Step 4 of the tick: next-frame and seconds waits, then condition waits.
  void RunFrameWaits();
  /// After each physics step.
  void RunFixedStepWaits();
  /// Step 7 of the tick.
  void RunEndOfFrameWaits();

  /// Number of waiting frames (live or not yet purged); for tests and benchmarks.
  std::size_t WaitingCount() const;

  /// Set while resuming, so awaitables can find their scheduler.
  static Scheduler* Current();

 private:
  void Resume(Waiter& w);
  void Finish(SequenceState& s);
  template <class IsReady> void RunQueue(std::vector<Waiter>& queue, const IsReady& isReady);

  Clock clock_;
  std::vector<Waiter> frameWaits_, conditionWaits_, endOfFrameWaits_, fixedWaits_;
  std::vector<Waiter> spareQueue_;  // an emptied queue's buffer, handed to the next RunQueue
  std::unordered_map<SequenceState*, std::shared_ptr<SequenceState>> live_;
};

// Awaitables.
struct WaitAwaiter {
  Waiter w;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Co::Handle h);
  void await_resume() const noexcept {}
};
/// Resumes in the next frame, after the per-frame updates.
inline WaitAwaiter NextFrame() { return {Waiter{.kind = WaitKind::NextFrame}}; }
/// Resumes at the end of this frame, after drawing.
inline WaitAwaiter EndOfFrame() { return {Waiter{.kind = WaitKind::EndOfFrame}}; }
/// Resumes after the next physics step.
inline WaitAwaiter FixedStep() { return {Waiter{.kind = WaitKind::FixedStep}}; }
/// Resumes in the first frame whose game time has reached now + seconds (at least one frame on).
inline WaitAwaiter Seconds(float s) { return {Waiter{.kind = WaitKind::Seconds, .target = s}}; }
/// Like Seconds, in unscaled time (runs while the time scale is 0).
inline WaitAwaiter SecondsRealtime(float s) { return {Waiter{.kind = WaitKind::SecondsRealtime, .target = s}}; }
/// A condition wait; only a named one can be awaited (see the note at the top of this file).
class [[nodiscard]] ConditionWait {
 public:
  explicit ConditionWait(std::function<bool()> ready) : a_{Waiter{.kind = WaitKind::Condition, .ready = std::move(ready)}} {}
  WaitAwaiter& operator co_await() & { return a_; }
  WaitAwaiter operator co_await() && = delete;  // name the wait first: auto w = Until(...); co_await w;
 private:
  WaitAwaiter a_;
};
/// Checked once a frame from the next frame on; resumes when pred() is true.
inline ConditionWait Until(std::function<bool()> pred) { return ConditionWait(std::move(pred)); }
/// Resumes when pred() turns false.
inline ConditionWait While(std::function<bool()> pred) {
  return ConditionWait([p = std::move(pred)] { return !p(); });
}

}  // namespace eng
