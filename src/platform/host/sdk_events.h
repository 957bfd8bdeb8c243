#pragma once
// The event side of a stand-in SDK: the game's event targets (replaceable from the main thread)
// and the SDK's own worker thread that calls them, in the order they were raised, as a phone
// SDK calls the game back from a thread of its own.
#include <memory>
#include <mutex>
#include <utility>

#include "platform/host/host_worker.h"

namespace eng {

template <class Events>
class SdkEvents {
 public:
  SdkEvents() : events_(std::make_shared<Events>()) {}
  ~SdkEvents() { worker_.Drain(); }

  /// Replaces the targets; events already raised still reach the old ones.
  void Set(Events events) {
    std::lock_guard lock(mutex_);
    events_ = std::make_shared<Events>(std::move(events));
  }
  /// Queues deliver(targets) for the worker thread.
  template <class F>
  void Raise(F&& deliver) {
    std::shared_ptr<Events> events;
    {
      std::lock_guard lock(mutex_);
      events = events_;
    }
    worker_.Post([events, deliver = std::forward<F>(deliver)] { deliver(*events); });
  }
  /// Waits until every event raised so far has been delivered.
  void Drain() { worker_.Drain(); }

 private:
  std::mutex mutex_;
  std::shared_ptr<Events> events_;
  HostWorker worker_;
};

}  // namespace eng
