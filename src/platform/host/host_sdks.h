#pragma once
// The process's stand-in SDKs, made on first use (on the main thread) and sharing one events
// file, "events.jsonl" in the data folder unless a test points them elsewhere.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/full_screen_ad.h"

namespace eng {

class AttributionSdk;
class EventsFile;
class HostWorker;
class MediationSdk;
class NetworkAdSdk;
struct StandInAdSettings;
class UsageAnalyticsSdk;

class HostSdks {
 public:
  /// Records to file instead of the data folder's events file; takes effect for SDKs made later.
  static void SetEventsFile(std::filesystem::path file);
  static std::shared_ptr<EventsFile> Events();
  static UsageAnalyticsSdk& Analytics();
  static AttributionSdk& Attribution();
  /// How the stand-in ad SDK behaves (--ads MODE, the content file); for SDKs made later.
  static void SetAdSettings(const StandInAdSettings& settings);
  static MediationSdk& Mediation();
  /// How one ad network's stand-in behaves; a network without its own settings follows the
  /// mediation SDK's. For SDKs made later.
  static void SetNetworkAdSettings(const std::string& network, const StandInAdSettings& settings);
  /// The stand-in SDK of an ad network ("admob", "facebook", "unity"), made on first use.
  static NetworkAdSdk& Network(std::string_view network);
  /// The full-screen ad any stand-in ad SDK shows now.
  static std::optional<AdScreenState> AdOnScreen();
  /// The viewer taps the close button of the ad on screen (ignored while it is not shown).
  static void TapCloseAd();
  /// The thread the host's own classes (host_classes.h) do their work on.
  static HostWorker& HostThread();
  /// Finishes every SDK's queued work and discards them (normal exit, tests).
  static void Shutdown();
};

}  // namespace eng
