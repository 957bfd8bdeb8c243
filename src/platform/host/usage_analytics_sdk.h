#pragma once
// Stand-in for the usage-analytics SDK: sessions and events. Every call is recorded in the
// events file from the SDK's worker thread, and the session listener is called from there too,
// as the phone SDK calls its listeners from its own thread. The application key is used to open
// the session and never written out.
#include <functional>
#include <memory>
#include <string>

#include "platform/host/host_worker.h"
#include "platform/host/sdk_params.h"

#include <nlohmann/json_fwd.hpp>

namespace eng {

class EventsFile;

class UsageAnalyticsSdk {
 public:
  using SessionListener = std::function<void(const std::string& sessionId)>;

  explicit UsageAnalyticsSdk(std::shared_ptr<EventsFile> file);

  void SetLogEnabled(bool on);
  void SetExceptionReportEnabled(bool on);
  /// Opens a session; the listener hears of it on the worker thread.
  void StartSession(const std::string& appKey, const std::string& channelId);
  void EndSession();
  void TrackEvent(const std::string& name);
  void TrackEvent(const std::string& name, const std::string& label, const SdkParams& params);
  /// Called on the SDK's thread once a session has started.
  void SetSessionListener(SessionListener listener);
  /// Waits until every call made so far is recorded.
  void Drain() { worker_.Drain(); }

 private:
  void Record(std::string call, std::function<void(nlohmann::json&)> fill);

  std::shared_ptr<EventsFile> file_;
  std::shared_ptr<SessionListener> listener_;
  int sessions_ = 0;           // worker thread only
  std::string session_;        // worker thread only
  HostWorker worker_;          // last: joined before the fields above go
};

}  // namespace eng
