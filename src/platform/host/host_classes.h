#pragma once
// Stand-ins for the Android host: the app's own Java classes, reached by class name with static
// calls as the engine's Java bridge does, and the system's secure settings. A class that the
// desktop does not provide opens as null, as a missing class does on a phone.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// A Java argument: a string, or null.
using HostArg = std::optional<std::string>;

class HostClass {
 public:
  virtual ~HostClass() = default;
  virtual const std::string& className() const = 0;
  /// A static call; unknown methods are recorded and otherwise ignored.
  virtual void CallStatic(std::string_view method, const std::vector<HostArg>& args) = 0;
};

/// The host class "cn.qantu.plugin.FirebasePlugin": passes analytics events on to the hosted
/// analytics service. Methods: "init" (the activity), "logEvent" (name, JSON text or null),
/// "setUserProperty" (value, property name). Calls are recorded in the events file.
inline constexpr std::string_view kAnalyticsPluginClass = "cn.qantu.plugin.FirebasePlugin";

/// Opens a host class by name; null for a class the stand-in host does not have. Its calls are
/// recorded in the events file from the host's thread (HostSdks::HostThread).
std::shared_ptr<HostClass> OpenHostClass(std::string_view className);

/// Settings.Secure.getString(resolver, name): "android_id" gives a 16-hex-digit identifier of the
/// installation, derived from deviceId (stable across starts); other names give "".
std::string SecureSettingsString(std::string_view name, std::string_view deviceId);

}  // namespace eng
