// The host application's state listeners: which classes exist, one listener per class, and
// "onForeground" called on the host's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/core/process_state.h"
#include "platform/host/host_application.h"
#include "platform/host/host_sdks.h"
#include "platform/host/host_worker.h"

namespace {

// Counts the "onForeground" calls and notes whether the latest came on the thread that built the
// recorder; other methods are ignored. The interface name can be replaced to build a listener that
// must be refused.
class Recorder : public eng::HostProxy {
 public:
  explicit Recorder(std::string interfaceName = std::string(eng::kApplicationStateListenerInterface))
      : HostProxy(std::move(interfaceName)) {}
  void Invoke(std::string_view method) override {
    if (method == "onForeground") {
      ++calls;
      onMainThread = std::this_thread::get_id() == main;
    }
  }
  // Atomic because Invoke runs on the host's thread while the test reads from its own.
  std::atomic<int> calls{0};
  // Starts as true, so a recorder that was never called cannot pass the check for the host thread.
  std::atomic<bool> onMainThread{true};
  std::thread::id main = std::this_thread::get_id();
};

// Listeners are kept in process-wide state, so it is cleared on both sides of each test.
class HostApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::ProcessState::ResetAll(); }
  void TearDown() override { eng::ProcessState::ResetAll(); }
  void ComeBack() {
    eng::HostApplication::ReturnToForeground();
    // The listeners are called on the host thread; without waiting for it, the counts could be
    // read too early.
    eng::HostSdks::HostThread().Drain();
  }
};

TEST_F(HostApplicationTest, EachClassCallsItsListenerOnTheHostThread) {
  auto game = std::make_shared<Recorder>();
  auto publisher = std::make_shared<Recorder>();
  EXPECT_TRUE(eng::HostApplication::SetStateListener(eng::kGameApplicationClass, game));
  EXPECT_TRUE(eng::HostApplication::SetStateListener(eng::kPublisherApplicationClass, publisher));
  ComeBack();
  // The second return shows that a listener stays registered after it has been called.
  ComeBack();
  EXPECT_EQ(game->calls, 2);
  EXPECT_EQ(publisher->calls, 2);
  EXPECT_FALSE(game->onMainThread);
}

TEST_F(HostApplicationTest, ASecondListenerReplacesTheFirstOfItsClass) {
  auto first = std::make_shared<Recorder>();
  auto second = std::make_shared<Recorder>();
  eng::HostApplication::SetStateListener(eng::kGameApplicationClass, first);
  eng::HostApplication::SetStateListener(eng::kGameApplicationClass, second);
  EXPECT_EQ(eng::HostApplication::ListenerCount(), 1u);
  ComeBack();
  EXPECT_EQ(first->calls, 0);
  EXPECT_EQ(second->calls, 1);
}

TEST_F(HostApplicationTest, UnknownClassesAndOtherInterfacesAreRefused) {
  EXPECT_FALSE(eng::HostApplication::SetStateListener("com.example.Nothing", std::make_shared<Recorder>()));
  // The class is known here, so it is the proxy's interface name that causes the refusal.
  EXPECT_FALSE(eng::HostApplication::SetStateListener(eng::kGameApplicationClass, std::make_shared<Recorder>("x.Other")));
  EXPECT_FALSE(eng::HostApplication::SetStateListener(eng::kGameApplicationClass, nullptr));
  EXPECT_EQ(eng::HostApplication::ListenerCount(), 0u);
}

}  // namespace
