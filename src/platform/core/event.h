#pragma once
// A multicast notification (the game's "OnThrew += handler"). Handlers may be bound to an owner
// (a component or object): once the owner is destroyed the handler is skipped and dropped.
// Invoking works on a copy, so handlers may subscribe or unsubscribe while it runs.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;

  /// Adds a handler; returns an id for Unsubscribe.
  Id Subscribe(Handler h) { return Add(std::move(h), {}, false); }
  /// Adds a handler that lives only as long as owner.
  template <class T>
  Id Subscribe(const Ref<T>& owner, Handler h) {
    auto w = owner.weak();
    return Add(std::move(h), [w] { auto p = w.lock(); return p && !p->IsDestroyed(); }, true);
  }
  void Unsubscribe(Id id) { std::erase_if(entries_, [id](auto& e) { return e.id == id; }); }
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }
  std::size_t Count() const { return entries_.size(); }

  void Invoke(Args... args) {
    auto copy = entries_;
    bool dead = false;
    for (auto& e : copy) {
      if (!Contains(e.id)) continue;  // removed by an earlier handler
      if (e.bound && !e.alive()) { dead = true; continue; }
      e.fn(args...);
    }
    if (dead) std::erase_if(entries_, [](auto& e) { return e.bound && !e.alive(); });
  }

 private:
  struct Entry {
    Id id;
    Handler fn;
    std::function<bool()> alive;
    bool bound;
  };
  Id Add(Handler h, std::function<bool()> alive, bool bound) {
    entries_.push_back({next_, std::move(h), std::move(alive), bound});
    return next_++;
  }
  bool Contains(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](auto& e) { return e.id == id; });
  }
  std::vector<Entry> entries_;
  Id next_ = 1;
};

}  // namespace eng
