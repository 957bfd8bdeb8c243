// The stand-in SDKs' worker in the browser: the page has one thread (threads there need
// cross-origin isolation headers and SharedArrayBuffer, which no plain host serves), so a
// worker runs its tasks on the main thread from a zero-delay timer, in the order they were
// posted, between frames: the game sees its callbacks arrive later, as from a thread.
#include <emscripten/eventloop.h>

#include <map>

#include "platform/host/host_worker.h"

namespace eng {
namespace {

// The timer each worker has pending (the shared header has no field for it).
std::map<const HostWorker*, int>& Timers() {
  static std::map<const HostWorker*, int> timers;
  return timers;
}

}  // namespace

HostWorker::HostWorker() = default;

HostWorker::~HostWorker() {
  stopping_ = true;  // tasks posted from here on run in the drain below, not from a timer
  if (auto it = Timers().find(this); it != Timers().end()) {
    emscripten_clear_timeout(it->second);
    Timers().erase(it);
  }
  Drain();  // what is still queued runs, as the threaded worker does before it joins
}

void HostWorker::Post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  if (stopping_ || Timers().contains(this)) return;
  Timers()[this] = emscripten_set_timeout(
      [](void* self) {
        auto* worker = static_cast<HostWorker*>(self);
        Timers().erase(worker);
        worker->Drain();
      },
      0, this);
}

void HostWorker::Drain() {
  // Tasks posted by a task run in this drain too, after the ones before them.
  while (!tasks_.empty()) {
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    task();
    busy_ = false;
  }
}

void HostWorker::Run() {}

}  // namespace eng
