/*
 * Turns calls into jobs on a worker, which writes them as JSON objects to the shared events file.
 * The listener is set through the same worker, so it needs no lock. If it is set after the start
 * job has run, it misses the conversion data.
 */
#include "platform/host/attribution_sdk.h"

#include <nlohmann/json.hpp>

#include "platform/host/events_file.h"

namespace eng {

AttributionSdk::AttributionSdk(std::shared_ptr<EventsFile> file) : file_(std::move(file)) {}

void AttributionSdk::Start(const std::string& appKey, const std::string& channelId) {
  started_ = true;
  // Only this flag enters the job, so the key never reaches the worker or the file.
  const bool hasKey = !appKey.empty();
  worker_.Post([this, hasKey, channelId] {
    file_->Append(nlohmann::json{{"sdk", "attribution"}, {"call", "start"}, {"channel", channelId},
                                 {"appKeyGiven", hasKey}});
    // The local copy keeps the listener alive during its own call.
    if (auto l = listener_; l && *l) (*l)(R"({"af_status":"Organic"})");
  });
}

void AttributionSdk::TrackEvent(const std::string& name) {
  worker_.Post([this, name] {
    file_->Append(nlohmann::json{{"sdk", "attribution"}, {"call", "trackEvent"}, {"event", name}});
  });
}

void AttributionSdk::TrackLogin(const std::string& accountId) {
  worker_.Post([this, accountId] {
    file_->Append(nlohmann::json{{"sdk", "attribution"}, {"call", "trackLogin"}, {"account", accountId}});
  });
}

void AttributionSdk::SetConversionListener(ConversionListener listener) {
  auto shared = std::make_shared<ConversionListener>(std::move(listener));
  worker_.Post([this, shared] { listener_ = shared; });
}

}  // namespace eng
