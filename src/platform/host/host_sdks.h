#pragma once
// The process's stand-in SDKs, made on first use (on the main thread) and sharing one events
// file, "events.jsonl" in the data folder unless a test points them elsewhere.
#include <filesystem>
#include <memory>

namespace eng {

class AttributionSdk;
class EventsFile;
class HostWorker;
class MediationSdk;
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
  /// The thread the host's own classes (host_classes.h) do their work on.
  static HostWorker& HostThread();
  /// Finishes every SDK's queued work and discards them (normal exit, tests).
  static void Shutdown();
};

}  // namespace eng
