#include "platform/host/host_sdks.h"

#include <map>
#include <optional>

#include "platform/core/process_state.h"
#include "platform/device/device.h"
#include "platform/host/attribution_sdk.h"
#include "platform/host/events_file.h"
#include "platform/host/host_worker.h"
#include "platform/host/mediation_sdk.h"
#include "platform/host/network_ad_sdk.h"
#include "platform/host/usage_analytics_sdk.h"

namespace eng {
namespace {

struct SdkState {
  std::optional<std::filesystem::path> file;
  std::shared_ptr<EventsFile> events;
  std::unique_ptr<UsageAnalyticsSdk> analytics;
  std::unique_ptr<AttributionSdk> attribution;
  std::unique_ptr<HostWorker> host;
  std::optional<StandInAdSettings> adSettings;
  std::unique_ptr<MediationSdk> mediation;
  // std::less<> lets these maps be searched with a string_view without building a string.
  std::map<std::string, StandInAdSettings, std::less<>> networkSettings;
  std::map<std::string, std::unique_ptr<NetworkAdSdk>, std::less<>> networks;
};

SdkState& S() {
  static SdkState s;
  return s;
}

const ResetOnNewProcess kReset{"HostSdks", [] {
  // Runs first so that queued work finishes before the path and settings are cleared.
  HostSdks::Shutdown();
  S().file.reset();
  S().adSettings.reset();
  S().networkSettings.clear();
}};

}  // namespace

void HostSdks::SetEventsFile(std::filesystem::path file) {
  S().file = std::move(file);
  // The next Events() call opens the new path; SDKs already made share ownership of the old
  // EventsFile and go on writing there.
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

void HostSdks::SetAdSettings(const StandInAdSettings& settings) { S().adSettings = settings; }

MediationSdk& HostSdks::Mediation() {
  if (!S().mediation) S().mediation = std::make_unique<MediationSdk>(S().adSettings.value_or(StandInAdSettings{}));
  return *S().mediation;
}

void HostSdks::SetNetworkAdSettings(const std::string& network, const StandInAdSettings& settings) {
  S().networkSettings[network] = settings;
}

NetworkAdSdk& HostSdks::Network(std::string_view network) {
  auto it = S().networks.find(network);
  if (it == S().networks.end()) {
    // The network's own settings win, then the general ad settings, then the defaults: with only
    // "unity" configured here, "admob" follows the general ones.
    auto own = S().networkSettings.find(network);
    const StandInAdSettings settings =
        own != S().networkSettings.end() ? own->second : S().adSettings.value_or(StandInAdSettings{});
    it = S().networks.emplace(std::string(network), std::make_unique<NetworkAdSdk>(std::string(network), settings)).first;
  }
  return *it->second;
}

std::optional<AdScreenState> HostSdks::AdOnScreen() {
  // Reads the stored pointer instead of calling Mediation(), so asking about an ad does not create
  // an SDK. Mediation is asked first, then the networks in name order.
  if (S().mediation)
    if (auto screen = S().mediation->Screen()) return screen;
  for (const auto& [name, sdk] : S().networks)
    if (auto screen = sdk->Screen()) return screen;
  return std::nullopt;
}

void HostSdks::TapCloseAd() {
  if (S().mediation) S().mediation->TapClose();
  for (const auto& [name, sdk] : S().networks) sdk->TapClose();
}

HostWorker& HostSdks::HostThread() {
  if (!S().host) S().host = std::make_unique<HostWorker>();
  return *S().host;
}

// References handed out earlier are invalid after this; the next accessor call builds a new object
// from the settings still held.
void HostSdks::Shutdown() {
  S().analytics.reset();  // each worker runs what is queued before it joins
  S().attribution.reset();
  S().mediation.reset();
  S().networks.clear();
  S().host.reset();
  S().events.reset();
}

}  // namespace eng
