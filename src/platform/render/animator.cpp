/*
 * Drives an object through the states of a shared controller. Update scales the frame time and
 * hands it to Advance, which takes a triggered transition, moves the play time on, and lets the
 * state's clip fire its events and pose the object. State changes go through Enter, which restarts
 * the time at 0.
 */
#include "platform/render/animator.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace eng {

const AnimatorState* AnimatorController::Find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  // A trigger is held once, so setting it twice before it is used still takes one transition.
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(triggers_, std::string(name)); }

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}
int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}
float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

void Animator::Enter(const AnimatorState& s) {
  state_ = s.name;
  time_ = 0;
  if (s.clip) s.clip->Sample(object(), 0);
  stateEntered.Invoke(state_);
}

void Animator::Play(std::string_view name) {
  const AnimatorState* s = controller ? controller->Find(name) : nullptr;
  if (!s) {
    Log::Warning("Animator on \"{}\" has no state \"{}\"", object().name(), name);
    return;
  }
  Enter(*s);
}

float Animator::normalizedTime() const {
  const AnimatorState* s = controller ? controller->Find(state_) : nullptr;
  if (!s || !s->clip || s->clip->length <= 0) return 0;
  return time_ / s->clip->length;
}

void Animator::Start() {
  // A state chosen by Play before Start is kept.
  if (state_.empty() && controller && !controller->states.empty()) Enter(controller->states.front());
}

void Animator::Update() { Advance(world().time().deltaTime * speed); }

void Animator::Advance(float dt) {
  if (!controller) return;
  // At most one transition is taken per call, and the first match in list order wins.
  for (const AnimatorTransition& t : controller->transitions) {
    if (!t.from.empty() && t.from != state_) continue;
    auto it = std::find(triggers_.begin(), triggers_.end(), t.trigger);
    if (it == triggers_.end()) continue;
    // Removed before Enter, so a stateEntered listener that sets the same trigger again keeps it
    // for the next Advance.
    triggers_.erase(it);
    if (const AnimatorState* to = controller->Find(t.to)) Enter(*to);
    break;
  }
  // Looked up again because a transition may have changed state_.
  const AnimatorState* s = controller->Find(state_);
  if (!s || dt <= 0) return;
  float from = time_;
  time_ += dt * s->speed;
  if (!s->clip) return;
  s->clip->FireEvents(object(), from, time_);
  s->clip->Sample(object(), s->clip->LocalTime(time_));
  // Time past the end is dropped: at length 1 and time_ 1.2, the next state still starts at 0.
  bool ended = s->clip->wrap == WrapMode::Once && time_ >= s->clip->length;
  if (ended && !s->next.empty())
    if (const AnimatorState* n = controller->Find(s->next)) Enter(*n);
}

}  // namespace eng
