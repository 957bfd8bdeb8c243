#pragma once
// Stand-in for the attribution SDK: started with an application key, it records event names and
// logins in the events file from its worker thread and reports its conversion data to a listener
// on that thread. The key itself is never written out.
#include <functional>
#include <memory>
#include <string>

#include "platform/host/host_worker.h"

namespace eng {

class EventsFile;

class AttributionSdk {
 public:
  using ConversionListener = std::function<void(const std::string& conversionJson)>;

  explicit AttributionSdk(std::shared_ptr<EventsFile> file);

  void Start(const std::string& appKey, const std::string& channelId);
  bool started() const { return started_; }
  void TrackEvent(const std::string& name);
  void TrackLogin(const std::string& accountId);
  /// Called on the SDK's thread after Start with the install's conversion data (organic here).
  void SetConversionListener(ConversionListener listener);
  void Drain() { worker_.Drain(); }

 private:
  std::shared_ptr<EventsFile> file_;
  std::shared_ptr<ConversionListener> listener_;  // worker thread only
  bool started_ = false;                          // main thread
  HostWorker worker_;
};

}  // namespace eng
