#pragma once
// The handlers one status runs each time it is entered. A handle from Add detaches only from
// the list it came from: the status register is discarded and rebuilt with every scene, and a
// handle kept from an earlier register must not detach a later component's handler.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/event.h"

namespace cub {

class EnterEvent {
 public:
  using Handler = std::function<void()>;
  struct Handle {
    std::weak_ptr<eng::Event<>> list;
    eng::Event<>::Id id = 0;
  };

  /// Attaches a handler; handlers run in the order they were attached.
  Handle Add(Handler fn) { return {event_, event_->Subscribe(std::move(fn))}; }
  /// Attaches a handler that is skipped and dropped once owner is destroyed.
  template <class T> Handle Add(const eng::Ref<T>& owner, Handler fn) {
    return {event_, event_->Subscribe(owner, std::move(fn))};
  }
  /// Detaches the handler; a handle from another list (or an empty one) does nothing.
  void Remove(const Handle& h) {
    if (h.list.lock() == event_) event_->Unsubscribe(h.id);
  }
  bool Empty() const { return event_->Empty(); }
  std::size_t Count() const { return event_->Count(); }

  /// Runs the handlers; ones attached meanwhile wait for the next entry, detached ones are skipped.
  void Invoke() {
    auto keep = event_;  // the state holding this list may be discarded by a handler
    keep->Invoke();
  }

 private:
  std::shared_ptr<eng::Event<>> event_ = std::make_shared<eng::Event<>>();
};

}  // namespace cub
