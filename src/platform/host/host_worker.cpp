/*
 * Runs posted tasks one at a time on a single thread: Post queues under the mutex, Run takes from
 * the front, and Drain waits until the queue is empty and no task is running.
 */
#include "platform/host/host_worker.h"

namespace eng {

HostWorker::HostWorker() : thread_([this] { Run(); }) {}

HostWorker::~HostWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void HostWorker::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void HostWorker::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !busy_; });
}

void HostWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and everything queued has run
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Released while the task runs, so the task can itself Post. A Drain called from inside a task
    // would wait forever, because busy_ stays true until that task returns.
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
