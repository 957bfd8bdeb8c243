#pragma once
// Where the chosen configuration's ad section goes: the ad facade implements this and registers
// itself; until one is registered, the configuration manager keeps the section to itself.
#include <memory>
#include <vector>

#include "config/ad_config.h"

namespace cub {

class IGameConfig;

class AdConfigSink {
 public:
  virtual ~AdConfigSink() = default;
  /// Builds the adapter chain from the ad networks (in priority order) and starts preloading.
  virtual void InitAd(const std::vector<AdConfig>& adConfigs, std::shared_ptr<const IGameConfig> gameConfig) = 0;
  /// Creates and starts the re-enter ad (an interstitial when the app returns to the foreground).
  virtual void StartReenterAd() = 0;
};

/// The registered sink (main thread only).
class AdConfigSinks {
 public:
  static void Set(std::shared_ptr<AdConfigSink> sink);
  static AdConfigSink* Get();
};

}  // namespace cub
