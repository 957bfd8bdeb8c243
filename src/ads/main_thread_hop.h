#pragma once
// How an adapter hands an SDK event (raised on the SDK's thread) to the main thread: the work
// goes through the MainThreadDispatcher and is dropped there when the adapter, whose life
// `alive` follows, is gone by then.
#include <functional>
#include <memory>

#include "config/main_thread_dispatcher.h"

namespace cub {

/// A function that queues its argument for the main thread, guarded by alive.
inline auto MainThreadHop(std::weak_ptr<bool> alive) {
  return [alive = std::move(alive)](std::function<void()> f) {
    MainThreadDispatcher::Enqueue(std::function<void()>([alive, f = std::move(f)] {
      if (auto a = alive.lock(); a && *a) f();
    }));
  };
}

}  // namespace cub
