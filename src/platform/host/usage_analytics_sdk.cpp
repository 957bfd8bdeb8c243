/*
 * Turns each analytics call into a task on one worker, which builds a JSON line and appends it to
 * the events file. The session id, its counter and the listener are touched only inside those
 * tasks, so they need no lock, and the lines follow the order of the calls.
 */
#include "platform/host/usage_analytics_sdk.h"

#include <nlohmann/json.hpp>

#include "platform/host/events_file.h"

namespace eng {

UsageAnalyticsSdk::UsageAnalyticsSdk(std::shared_ptr<EventsFile> file) : file_(std::move(file)) {}

// fill runs later on the worker, so callers capture copies, not references. The session is read
// there as well: an event tracked before StartSession gets no "session" field, even if the session
// opens before the line is written.
void UsageAnalyticsSdk::Record(std::string call, std::function<void(nlohmann::json&)> fill) {
  worker_.Post([this, call = std::move(call), fill = std::move(fill)] {
    nlohmann::json line{{"sdk", "analytics"}, {"call", call}};
    if (!session_.empty()) line["session"] = session_;
    if (fill) fill(line);
    file_->Append(std::move(line));
  });
}

void UsageAnalyticsSdk::SetLogEnabled(bool on) {
  Record("setLogEnabled", [on](nlohmann::json& j) { j["on"] = on; });
}

void UsageAnalyticsSdk::SetExceptionReportEnabled(bool on) {
  Record("setExceptionReportEnabled", [on](nlohmann::json& j) { j["on"] = on; });
}

void UsageAnalyticsSdk::StartSession(const std::string& appKey, const std::string& channelId) {
  // Only whether a key was given is passed on, so the key itself does not enter the task or the
  // file.
  const bool hasKey = !appKey.empty();
  worker_.Post([this, hasKey, channelId] {
    // Ids count up from "s1", and ending a session does not reset the counter.
    session_ = "s" + std::to_string(++sessions_);
    nlohmann::json line{{"sdk", "analytics"}, {"call", "startSession"}, {"session", session_},
                        {"channel", channelId}, {"appKeyGiven", hasKey}};
    file_->Append(std::move(line));
    // Two checks: the pointer is null until a listener is set, and the function it holds can be
    // empty. The line is appended first, so the listener runs after the session's record was
    // handed to the file.
    if (auto l = listener_; l && *l) (*l)(session_);
  });
}

void UsageAnalyticsSdk::EndSession() {
  worker_.Post([this] {
    file_->Append(nlohmann::json{{"sdk", "analytics"}, {"call", "endSession"}, {"session", session_}});
    session_.clear();
  });
}

void UsageAnalyticsSdk::TrackEvent(const std::string& name) {
  Record("trackEvent", [name](nlohmann::json& j) { j["event"] = name; });
}

void UsageAnalyticsSdk::TrackEvent(const std::string& name, const std::string& label, const SdkParams& params) {
  Record("trackEvent", [name, label, params](nlohmann::json& j) {
    j["event"] = name;
    j["label"] = label;
    // Starts as an object so that empty params are written as {} and not null. When a key occurs
    // twice, the later value wins.
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [k, v] : params) p[k] = v;
    j["params"] = std::move(p);
  });
}

void UsageAnalyticsSdk::SetSessionListener(SessionListener listener) {
  auto shared = std::make_shared<SessionListener>(std::move(listener));
  // Handed over on the worker thread, so a session starting there never sees a half-set listener.
  worker_.Post([this, shared] { listener_ = shared; });
}

}  // namespace eng
