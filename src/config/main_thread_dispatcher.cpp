/*
 * Queues closures under one lock and runs them first in, first out from Update. Both Enqueue forms
 * end as the same kind of entry: a plain action is wrapped in a sequence maker, and the maker is
 * called only when its entry is drained.
 */
#include "config/main_thread_dispatcher.h"

#include <deque>
#include <mutex>

#include "platform/core/process_state.h"

namespace cub {
namespace {

struct DispatchQueue {
  std::recursive_mutex lock;
  std::deque<std::function<void(MainThreadDispatcher&)>> entries;
};

DispatchQueue& Q() {
  static DispatchQueue q;
  return q;
}

const eng::ResetOnNewProcess kReset{"MainThreadDispatcher", [] { MainThreadDispatcher::Reset(); }};

// The one-shot sequence around an action; the action is a parameter, so it lives in the
// coroutine frame (a capturing coroutine lambda would not).
eng::Co RunOnce(std::function<void()> action) {
  if (action) action();
  co_await eng::NextFrame();
}

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<eng::Co()> makeSequence) {
  std::lock_guard guard(Q().lock);
  Q().entries.push_back([make = std::move(makeSequence)](MainThreadDispatcher& d) {
    if (make) d.StartSequence(make());
  });
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
  // The std::function type is spelled out to pick the other overload; a bare lambda would convert
  // to either, since std::function<void()> discards any result.
  Enqueue(std::function<eng::Co()>([action = std::move(action)]() { return RunOnce(action); }));
}

std::size_t MainThreadDispatcher::Pending() {
  std::lock_guard guard(Q().lock);
  return Q().entries.size();
}

void MainThreadDispatcher::Reset() {
  std::lock_guard guard(Q().lock);
  Q().entries.clear();
}

void MainThreadDispatcher::Update() {
  std::lock_guard guard(Q().lock);
  while (!Q().entries.empty()) {
    // Moved out and popped before it runs, because the entry may push to the deque or clear it.
    auto entry = std::move(Q().entries.front());
    Q().entries.pop_front();
    entry(*this);
  }
}

}  // namespace cub
