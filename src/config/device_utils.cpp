/*
 * Answers both identifier queries from the platform layer on each call and keeps no copy.
 */
#include "config/device_utils.h"

#include "platform/device/device.h"
#include "platform/host/host_classes.h"

namespace cub {

std::string DeviceUtils::getDeviceIdfa() { return eng::SecureSettingsString("android_id", eng::Device::DeviceId()); }

std::string DeviceUtils::getDeviceUDID() { return eng::Device::DeviceId(); }

}  // namespace cub
