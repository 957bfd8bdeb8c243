#pragma once
// DeviceInfo: what the back-end is told about the device, built once on first use.
#include <string>

namespace cub {

struct DeviceInfo {
  std::string device = "android";
  std::string deviceType;     // the device model
  std::string deviceVersion;  // the operating system description
  std::string deviceUDID;     // the engine's unique device identifier
  std::string deviceIdfa;     // the Android ID
  std::string deviceMAC;      // always empty

  static const DeviceInfo& Instance();
  static void Reset();
};

}  // namespace cub
