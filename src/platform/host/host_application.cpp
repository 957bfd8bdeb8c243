/*
 * Keeps one listener per host class in a list guarded by a mutex and calls them when the app
 * returns to the foreground. HostForegroundWatch detects the return from pause events on the game
 * side. The callbacks themselves run as jobs on the host's thread.
 */
#include "platform/host/host_application.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"
#include "platform/host/host_sdks.h"
#include "platform/host/host_worker.h"

namespace eng {
namespace {

struct Registration {
  std::string className;
  std::shared_ptr<HostProxy> listener;
};

struct AppState {
  std::mutex mutex;  // the host's thread reads the listeners while the main thread may set one
  std::vector<Registration> listeners;
};

AppState& S() {
  static AppState s;
  return s;
}

const ResetOnNewProcess kReset{"HostApplication", [] {
  std::lock_guard lock(S().mutex);
  S().listeners.clear();
}};

}  // namespace

bool HostApplication::SetStateListener(std::string_view className, std::shared_ptr<HostProxy> listener) {
  if (className != kGameApplicationClass && className != kPublisherApplicationClass) {
    Log::Warning("Host class not found: {}", className);
    return false;
  }
  // A refused call leaves the class's earlier listener in place.
  if (!listener || listener->interfaceName() != kApplicationStateListenerInterface) {
    Log::Warning("{}.setStateListener: not a {}", className, kApplicationStateListenerInterface);
    return false;
  }
  std::lock_guard lock(S().mutex);
  // Replacing in place keeps the calling order: after A, B and A again, A is still called first.
  for (auto& r : S().listeners)
    if (r.className == className) {
      r.listener = std::move(listener);
      return true;
    }
  S().listeners.push_back({std::string(className), std::move(listener)});
  return true;
}

void HostApplication::ReturnToForeground() {
  std::vector<std::shared_ptr<HostProxy>> listeners;
  {
    // Copied under the lock and posted after it is released; the shared pointers keep a listener
    // alive even if it is replaced before its job runs.
    std::lock_guard lock(S().mutex);
    for (const auto& r : S().listeners) listeners.push_back(r.listener);
  }
  for (auto& l : listeners) HostSdks::HostThread().Post([l] { l->Invoke("onForeground"); });
}

std::size_t HostApplication::ListenerCount() {
  std::lock_guard lock(S().mutex);
  return S().listeners.size();
}

void HostForegroundWatch::OnApplicationPause(bool paused) {
  if (paused) {
    // A pause while the device still runs, such as for an ad, does not set the flag, so its end is
    // not taken for a return.
    if (Device::IsPaused()) inBackground_ = true;
    return;
  }
  // If a pause ends while the device is still paused, the flag stays set for the later, real
  // return.
  if (!inBackground_ || Device::IsPaused()) return;
  inBackground_ = false;
  Log::Debug("Host: the app is back in the foreground");
  HostApplication::ReturnToForeground();
}

}  // namespace eng
