#include "platform/core/object.h"

#include <utility>

#include "platform/core/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Children are freed by the world; make sure none keeps a pointer to this transform.
  for (Transform* c : transform_.children_) {
    c->parent_ = nullptr;
    ++c->version_;
  }
  if (!transform_.children_.empty()) NoteStructureChange();
  transform_.DetachFromParent();
}

Object* Object::parent() const { return transform_.parent_ ? &transform_.parent_->object() : nullptr; }

void Object::Attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  // Room for a template's usual handful at once, instead of growing through 1, 2, 4.
  if (components_.capacity() == 0) components_.reserve(4);
  components_.push_back(c);
  ForgetLookups();
  world_.OnComponentAttached(*c);
}

void Object::SetTag(std::string t) {
  // The same tag again changes no look-up (copies of a template are often retagged with the
  // tag they already carry), so it costs nothing.
  if (t == tag_) return;
  std::string old = std::exchange(tag_, std::move(t));
  world_.OnTagChanged(*this, old);
  world_.NoteLookupChange();
}

void Object::ForgetLookups() const {
  lookupsUsed_ = 0;
  moreLookups_.clear();
  NoteStructureChange();
  world_.NoteLookupChange();
}

void Object::SetActive(bool on) {
  if (activeSelf_ == on || destroyed_) return;
  activeSelf_ = on;
  RefreshActive();
}

void Object::OnParentChanged() { RefreshActive(); }

void Object::RefreshActive() {
  const bool now = activeSelf_ && (!parent() || parent()->activeInHierarchy_);
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    world_.NoteLookupChange();
    if (now) world_.NoteMayStart();
    for (std::size_t i = 0; i < components_.size(); ++i) {
      auto c = components_[i];  // a notification may add components
      if (c->destroyed_ || !c->awoken_) continue;
      if (now) {
        if (c->enabled_ && !c->onEnableCalled_) { c->onEnableCalled_ = true; c->OnEnable(); }
      } else {
        c->CancelSequences();
        if (c->onEnableCalled_) { c->onEnableCalled_ = false; c->OnDisable(); }
      }
    }
  }
  auto children = transform_.children_;  // a notification may re-parent
  for (Transform* t : children) t->object().RefreshActive();
}

void Object::MarkDestroyed() {
  if (destroyed_) return;
  destroyed_ = true;
  ForgetLookups();
  for (auto& c : components_) {
    c->destroyed_ = true;
    c->CancelSequences();
  }
  for (Transform* t : transform_.children_) t->object().MarkDestroyed();
}

void Object::BroadcastPause(bool paused) {
  if (destroyed_ || !activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];
    if (!c->destroyed_ && c->enabled_ && c->awoken_) c->OnApplicationPause(paused);
  }
  auto children = transform_.children_;
  for (Transform* t : children) t->object().BroadcastPause(paused);
}

void Object::BroadcastFocus(bool focused) {
  if (destroyed_ || !activeInHierarchy_) return;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];
    if (!c->destroyed_ && c->enabled_ && c->awoken_) c->OnApplicationFocus(focused);
  }
  auto children = transform_.children_;
  for (Transform* t : children) t->object().BroadcastFocus(focused);
}

}  // namespace eng
