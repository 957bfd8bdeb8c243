/*
 * Collects the device's facts on first use into one shared cache, which Reset empties so that the
 * next call collects them again.
 */
#include "backend/device_info.h"

#include <optional>

#include "config/device_utils.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"

namespace cub {
namespace {
std::optional<DeviceInfo>& Cached() {
  static std::optional<DeviceInfo> cached;
  return cached;
}
const eng::ResetOnNewProcess kReset{"DeviceInfo", [] { DeviceInfo::Reset(); }};
}  // namespace

// The reference points into the cache, so it must not be kept across a Reset.
const DeviceInfo& DeviceInfo::Instance() {
  auto& cached = Cached();
  if (!cached) {
    DeviceInfo d;
    d.deviceType = eng::Device::DeviceModel();
    d.deviceVersion = eng::Device::OperatingSystem();
    d.deviceUDID = DeviceUtils::getDeviceUDID();
    d.deviceIdfa = DeviceUtils::getDeviceIdfa();
    cached = std::move(d);
  }
  return *cached;
}

void DeviceInfo::Reset() { Cached().reset(); }

}  // namespace cub
