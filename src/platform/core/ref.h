#pragma once
// Weak references to scene objects and components. A reference reads as empty as soon as its
// target is destroyed (destruction itself is deferred to the end of the frame), so code that
// outlives its target — notifications, sequences, tweens, clocks, lists of bubbles — can test it
// the way the game does: "if the bubble has been destroyed".
#include <memory>
#include <source_location>

#include "platform/core/check.h"

namespace eng {

/// Anything that can be destroyed and tested for it.
class Destroyable {
 public:
  virtual ~Destroyable() = default;
  /// True from the moment Destroy was asked for (or the owner was destroyed).
  virtual bool IsDestroyed() const = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  explicit Ref(std::weak_ptr<T> p) : ptr_(std::move(p)), raw_(ptr_.lock().get()) {}
  explicit Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
  /// From a target known to be alive (raw is what p points to).
  Ref(std::weak_ptr<T> p, T* raw) : ptr_(std::move(p)), raw_(raw) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : ptr_(o.weak()), raw_(o.raw_) {}  // NOLINT

  /// The target, or null once it is destroyed. Asks the weak pointer only whether the target
  /// still exists (a plain read, no reference taken): targets are freed only by their world at
  /// the end of a frame, never while the pointer is in use.
  T* get() const {
    if (!raw_ || ptr_.expired()) return nullptr;
    return raw_->IsDestroyed() ? nullptr : raw_;
  }
  /// The target; using a reference whose target is gone is a programmer error (test with get()
  /// or bool first). Release builds return null as get() does.
  T* operator->() const {
    T* t = get();
    if (!t) [[unlikely]]
      Checks::Failed("used a reference whose target is gone", std::source_location::current());
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
  bool operator==(const T* t) const { return get() == t; }
  const std::weak_ptr<T>& weak() const { return ptr_; }
  void reset() {
    ptr_.reset();
    raw_ = nullptr;
  }

 private:
  template <class U> friend class Ref;
  std::weak_ptr<T> ptr_;
  T* raw_ = nullptr;  // what ptr_ points to; read only while ptr_ has not expired
};

}  // namespace eng
