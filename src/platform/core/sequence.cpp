#include "platform/core/sequence.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace eng {
namespace {
Scheduler* g_current = nullptr;

struct CurrentScope {
  Scheduler* prev;
  explicit CurrentScope(Scheduler* s) : prev(g_current) { g_current = s; }
  ~CurrentScope() { g_current = prev; }
};
}  // namespace

Scheduler* Scheduler::Current() { return g_current; }

void Co::promise_type::unhandled_exception() noexcept {
  std::fputs("sequence threw an exception\n", stderr);
  std::terminate();
}

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A child that finishes during the inline start returns to the await_suspend that started it;
  // one resumed later by the scheduler hands control straight back to its parent.
  if (p.parent && !p.runningInline) return p.parent;
  return std::noop_coroutine();
}

bool Co::await_suspend(Handle parent) noexcept {
  auto& p = h_.promise();
  p.parent = parent;
  p.state = parent.promise().state;
  p.runningInline = true;
  h_.resume();
  p.runningInline = false;
  return !h_.done();
}

void SequenceHandle::await_suspend(Co::Handle h) {
  auto s = s_;
  WaitAwaiter a{Waiter{.kind = WaitKind::Condition, .ready = [s] { return s->finished || s->cancelled; }}};
  a.await_suspend(h);
}

void WaitAwaiter::await_suspend(Co::Handle h) {
  SequenceState* st = h.promise().state;
  if (!st || !st->scheduler || st->cancelled) return;  // a stopped sequence just stays suspended
  w.handle = h;
  w.state = st->self.lock();
  st->scheduler->Enqueue(std::move(w));
}

Scheduler::~Scheduler() {
  for (auto& [raw, s] : live_) {
    s->cancelled = true;
    s->owner = nullptr;
    if (s->top) { s->top.destroy(); s->top = {}; }
  }
}

std::shared_ptr<SequenceState> Scheduler::Start(Component* owner, Co co) {
  auto h = co.Release();
  if (!h) return nullptr;
  auto s = std::make_shared<SequenceState>();
  s->scheduler = this;
  s->owner = owner;
  s->top = h;
  s->self = s;
  h.promise().state = s.get();
  live_.emplace(s.get(), s);
  {
    CurrentScope scope(this);
    ++s->running;
    h.resume();
    --s->running;
  }
  if (h.done() || s->cancelled) Finish(*s);
  return s;
}

void Scheduler::Enqueue(Waiter&& w) {
  if (!w.state || w.state->cancelled || w.state->finished) return;
  w.frame = clock_.frame;
  w.fixedStep = clock_.fixedSteps;
  switch (w.kind) {
    case WaitKind::Seconds: w.target += clock_.time; frameWaits_.push_back(std::move(w)); break;
    case WaitKind::SecondsRealtime: w.target += clock_.unscaledTime; frameWaits_.push_back(std::move(w)); break;
    case WaitKind::NextFrame: frameWaits_.push_back(std::move(w)); break;
    case WaitKind::Condition: conditionWaits_.push_back(std::move(w)); break;
    case WaitKind::EndOfFrame: endOfFrameWaits_.push_back(std::move(w)); break;
    case WaitKind::FixedStep: fixedWaits_.push_back(std::move(w)); break;
  }
}

void Scheduler::Cancel(const std::shared_ptr<SequenceState>& s) {
  if (!s || s->cancelled || s->finished) return;
  s->cancelled = true;
  s->owner = nullptr;
  if (s->running == 0) Finish(*s);
}

void Scheduler::Finish(SequenceState& s) {
  if (s.running > 0) return;
  if (!s.finished) s.finished = !s.cancelled;
  if (s.top) { s.top.destroy(); s.top = {}; }
  s.owner = nullptr;
  live_.erase(&s);  // may free s: nothing touches it after this
}

void Scheduler::Resume(Waiter& w) {
  // w stays where it is until the resume returns (see RunQueue), and its state pointer keeps
  // the state alive across it.
  SequenceState& state = *w.state;
  CurrentScope scope(this);
  ++state.running;
  w.handle.resume();
  --state.running;
  if (state.cancelled || (state.top && state.top.done())) Finish(state);
}

template <class IsReady>
void Scheduler::RunQueue(std::vector<Waiter>& queue, const IsReady& isReady) {
  // The queue's waiters are taken out into a buffer of their own, which nothing else touches
  // while they are resumed; waits added meanwhile land in the emptied queue and are looked at
  // next time. After the pass the ones still waiting close up in the buffer, in front of the
  // new ones, so the queue stays in registration order; the resumed and stopped ones (and what
  // their predicates own) are released only then, as a whole. The emptied buffer is kept for
  // the next pass.
  std::vector<Waiter> current = std::move(spareQueue_);
  current.swap(queue);
  const std::size_t n = current.size();
  bool anyDone = false;
  for (std::size_t i = 0; i < n; ++i) {
    Waiter& w = current[i];
    if (w.state->cancelled || w.state->finished) {
      w.handle = {};
      anyDone = true;
    } else if (isReady(w)) {
      Resume(w);
      w.handle = {};
      anyDone = true;
    }
  }
  std::size_t kept = n;
  if (anyDone) {
    kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (!current[i].handle) continue;
      if (kept != i) current[kept] = std::move(current[i]);
      ++kept;
    }
    current.erase(current.begin() + std::ptrdiff_t(kept), current.end());
  }
  // Nothing left waiting (a queue of next-frame loops): the new waits are the whole queue.
  if (kept != 0) {
    if (!queue.empty()) {
      current.insert(current.end(), std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
      queue.clear();
    }
    queue.swap(current);
  }
  spareQueue_ = std::move(current);
}

void Scheduler::RunFrameWaits() {
  const auto frame = clock_.frame;
  RunQueue(frameWaits_, [&](const Waiter& w) {
    if (w.frame >= frame) return false;
    if (w.kind == WaitKind::NextFrame && clock_.frozen) return false;
    if (w.kind == WaitKind::Seconds) return clock_.time >= w.target - 1e-9;
    if (w.kind == WaitKind::SecondsRealtime) return clock_.unscaledTime >= w.target - 1e-9;
    return true;
  });
  RunQueue(conditionWaits_, [&](const Waiter& w) {
    if (w.frame >= frame) return false;
    if (clock_.frozen) return false;
    return w.state->cancelled ? false : w.ready();
  });
}

void Scheduler::RunFixedStepWaits() {
  const auto step = clock_.fixedSteps;
  RunQueue(fixedWaits_, [&](const Waiter& w) { return w.fixedStep < step; });
}

void Scheduler::RunEndOfFrameWaits() {
  const auto frame = clock_.frame;
  RunQueue(endOfFrameWaits_, [&](const Waiter& w) { return w.frame <= frame && !clock_.frozen; });
  // Waits registered during this pass belong to the next frame; RunQueue left them queued
  // with frame == current frame, so bump them.
  for (auto& w : endOfFrameWaits_) w.frame = frame + 1;
}

std::size_t Scheduler::WaitingCount() const {
  return frameWaits_.size() + conditionWaits_.size() + endOfFrameWaits_.size() + fixedWaits_.size();
}

}  // namespace eng
