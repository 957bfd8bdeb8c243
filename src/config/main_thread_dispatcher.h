#pragma once
// MainThreadDispatcher: how work from other threads (the stand-in SDKs' callbacks) reaches the
// main thread. Enqueue may be called from any thread; the dispatcher component drains the queue
// once a frame on the main thread, starting each entry as a timed sequence on itself. The queue's
// lock is re-entrant and held while the entries run, so an entry may enqueue more and they run
// in the same pass. The component must be created on the main thread (Instance() before the
// first callback can arrive).
#include <functional>
#include <string_view>

#include "config/singleton_component.h"
#include "platform/core/sequence.h"

namespace cub {

class MainThreadDispatcher : public SingletonComponent<MainThreadDispatcher> {
 public:
  static constexpr std::string_view kSingletonName = "MainThreadDispatcher";

  /// Starts the sequence made by makeSequence on the main thread in the next drain.
  static void Enqueue(std::function<eng::Co()> makeSequence);
  /// Runs action on the main thread in the next drain (then its sequence waits one frame).
  static void Enqueue(std::function<void()> action);
  /// Entries waiting for a drain.
  static std::size_t Pending();
  /// Drops every waiting entry, as at process start (tests).
  static void Reset();

  void Update() override;
};

}  // namespace cub
