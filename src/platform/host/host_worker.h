#pragma once
// A phone SDK does its work on a thread of its own and calls the game back from there. The
// stand-ins do the same with one HostWorker each: tasks run in the order they were posted, on
// the worker's thread. Destroying the worker runs what is still queued, then joins.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace eng {

class HostWorker {
 public:
  HostWorker();
  ~HostWorker();
  HostWorker(const HostWorker&) = delete;
  HostWorker& operator=(const HostWorker&) = delete;

  /// Queues task for the worker thread; callable from any thread.
  void Post(std::function<void()> task);
  /// Blocks until every task posted before this call has run (tests, shutdown).
  void Drain();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace eng
