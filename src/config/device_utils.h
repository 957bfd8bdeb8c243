#pragma once
// DeviceUtils: the device's identifiers as the services report them.
#include <string>

namespace cub {

class DeviceUtils {
 public:
  /// The Android ID, from the host's secure settings ("android_id").
  static std::string getDeviceIdfa();
  /// The engine's unique device identifier.
  static std::string getDeviceUDID();
};

}  // namespace cub
