#pragma once
// GameConfigManager: the services' start-up. At creation it reads the application configuration,
// reports the start to the back-end (which registers or logs in), starts analytics and asks for
// the remote game configuration; when that arrives, the ad section goes to the ad facade (the
// registered AdConfigSink). It survives scene changes.
#include <string_view>

#include "config/game_config.h"
#include "config/singleton_component.h"

namespace cub {

class GameConfigManager : public SingletonComponent<GameConfigManager> {
 public:
  static constexpr std::string_view kSingletonName = "GameConfigManager";
  /// The channel the analytics session is opened with.
  static constexpr const char* kAnalyticsChannel = "android_default";

  /// Hands the chosen alternative's ad section to the ad facade, and starts the re-enter ad when
  /// the alternative asks for it.
  void OnConfigLoaded(const GameConfig& config);

 protected:
  void AwakeValidly() override;
};

}  // namespace cub
