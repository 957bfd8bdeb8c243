#include "platform/host/host_sdks.h"

#include <optional>

#include "platform/core/process_state.h"
#include "platform/device/device.h"
#include "platform/host/attribution_sdk.h"
#include "platform/host/events_file.h"
#include "platform/host/host_worker.h"
#include "platform/host/usage_analytics_sdk.h"

namespace eng {
namespace {

struct SdkState {
  std::optional<std::filesystem::path> file;
  std::shared_ptr<EventsFile> events;
  std::unique_ptr<UsageAnalyticsSdk> analytics;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<HostWorker> host;
};

SdkState& S() {
  static SdkState s;
  return s;
}

const ResetOnNewProcess kReset{"HostSdks", [] {
  HostSdks::Shutdown();
  S().file.reset();
}};

}  // namespace

void HostSdks::SetEventsFile(std::filesystem::path file) {
  S().file = std::move(file);
  S().events.reset();
}

std::shared_ptr<EventsFile> HostSdks::Events() {
  if (!S().events)
    S().events = std::make_shared<EventsFile>(S().file.value_or(Device::DataFolder() / EventsFile::kFileName));
  return S().events;
}

UsageAnalyticsSdk& HostSdks::Analytics() {
  if (!S().analytics) S().analytics = std::make_unique<UsageAnalyticsSdk>(Events());
  return *S().analytics;
}

AttributionSdk& HostSdks::Attribution() {
  if (!S().attribution) S().attribution = std::make_unique<AttributionSdk>(Events());
  return *S().attribution;
}

HostWorker& HostSdks::HostThread() {
  if (!S().host) S().host = std::make_unique<HostWorker>();
  return *S().host;
}

void HostSdks::Shutdown() {
  S().analytics.reset();  // each worker runs what is queued before it joins
  S().attribution.reset();
  S().host.reset();
  S().events.reset();
}

}  // namespace eng
