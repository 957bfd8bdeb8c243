/*
 * Handles enabling and sequence ownership for a component. SetEnabled keeps the world's
 * bookkeeping informed and pairs OnEnable with OnDisable, while the sequence methods go through
 * the world's scheduler and keep a list of running sequences, so that they can be cancelled
 * together, at the latest in the destructor.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace eng {

Component::~Component() { CancelSequences(); }

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
const std::string& Component::name() const { return object_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on || destroyed_) return;
  enabled_ = on;
  if (object_) {
    world().NoteLookupChange();
    if (on) world().NoteMayStart();
    if (on && parked_) world().Unpark(*this);
  }
  // Before Awake, or under an inactive object, only the flag and the world's bookkeeping change;
  // no callback runs.
  if (!awoken_ || !object_->activeInHierarchy()) return;
  // The mark is set before the call, so an OnEnable that disables its own component still gets the
  // matching OnDisable.
  if (on && !onEnableCalled_) { onEnableCalled_ = true; OnEnable(); }
  if (!on && onEnableCalled_) { onEnableCalled_ = false; OnDisable(); }
}

SequenceHandle Component::StartSequence(Co co) {
  if (destroyed_ || !object_ || !object_->activeInHierarchy()) {
    Log::Warning("Sequence not started: object \"{}\" is inactive or destroyed", object_ ? object_->name() : "?");
    return {};
  }
  auto s = world().scheduler().Start(this, std::move(co));
  // The first run may have destroyed or deactivated the owner before the list knew of it.
  if (s && (destroyed_ || !object_->activeInHierarchy())) world().scheduler().Cancel(s);
  // A sequence that ended within its first run isn't stored, and ended ones are dropped here so
  // the list doesn't grow with each start.
  if (s && !s->finished && !s->cancelled) {
    std::erase_if(sequences_, [](auto& p) { return p->finished || p->cancelled; });
    sequences_.push_back(s);
  }
  return SequenceHandle(std::move(s));
}

void Component::StopSequence(const SequenceHandle& s) {
  if (s.state() && s.state()->scheduler) s.state()->scheduler->Cancel(s.state());
}

void Component::StopAllSequences() { CancelSequences(); }

void Component::CancelSequences() {
  // The list is emptied before cancelling, so code that reaches sequences_ during a Cancel can't
  // disturb this loop.
  auto seqs = std::move(sequences_);
  sequences_.clear();
  for (auto& s : seqs)
    if (s->scheduler) s->scheduler->Cancel(s);
}

}  // namespace eng
