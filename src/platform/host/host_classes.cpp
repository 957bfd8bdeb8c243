#include "platform/host/host_classes.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/host/events_file.h"
#include "platform/host/host_sdks.h"
#include "platform/host/host_worker.h"
#include "platform/net/md5.h"

namespace eng {
namespace {

nlohmann::json ArgsJson(const std::vector<HostArg>& args) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& a : args) out.push_back(a ? nlohmann::json(*a) : nlohmann::json(nullptr));
  return out;
}

// The analytics plugin: what it is given is recorded from the host's thread, as the Java side
// hands events to a thread of its own.
class AnalyticsPlugin : public HostClass {
 public:
  explicit AnalyticsPlugin(std::shared_ptr<EventsFile> file) : file_(std::move(file)) {}
  const std::string& className() const override { return name_; }
  void CallStatic(std::string_view method, const std::vector<HostArg>& args) override {
    nlohmann::json line{{"sdk", "host"}, {"class", name_}, {"call", std::string(method)}};
    if (method == "logEvent" && !args.empty()) {
      line["event"] = args[0].value_or("");
      if (args.size() > 1 && args[1]) {
        // The plugin takes JSON text; a text that does not parse is recorded as it came.
        auto parsed = nlohmann::json::parse(*args[1], nullptr, false);
        line["params"] = parsed.is_discarded() ? nlohmann::json(*args[1]) : parsed;
      }
    } else if (method == "init") {
      line["activity"] = args.empty() ? nlohmann::json(nullptr) : ArgsJson(args)[0];
    } else {
      line["args"] = ArgsJson(args);
    }
    HostSdks::HostThread().Post([file = file_, line = std::move(line)]() mutable { file->Append(std::move(line)); });
  }

 private:
  std::string name_{kAnalyticsPluginClass};
  std::shared_ptr<EventsFile> file_;
};

}  // namespace

std::shared_ptr<HostClass> OpenHostClass(std::string_view className) {
  if (className == kAnalyticsPluginClass) return std::make_shared<AnalyticsPlugin>(HostSdks::Events());
  Log::Warning("Host class not found: {}", className);
  return nullptr;
}

std::string SecureSettingsString(std::string_view name, std::string_view deviceId) {
  if (name != "android_id" || deviceId.empty()) return "";
  return Md5Hex("android_id:" + std::string(deviceId)).substr(0, 16);
}

}  // namespace eng
