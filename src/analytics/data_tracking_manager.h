#pragma once
// DataTrackingManager: the one way analytics events leave the game. Each event goes to the
// usage-analytics SDK (with the stored A/B label as its label when it has parameters), to the
// attribution SDK when an attribution key is set (it is not, so that SDK stays off), and to the
// host analytics plugin once that is open. The SDKs are the stand-ins of platform/host: their
// callbacks arrive on their own threads and are handed to the main thread through the
// MainThreadDispatcher.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/app_config.h"
#include "config/game_utils.h"
#include "config/singleton_component.h"

namespace eng {
class HostClass;
}

namespace cub {

class DataTrackingManager : public SingletonComponent<DataTrackingManager> {
 public:
  static constexpr std::string_view kSingletonName = "DataTrackingManager";
  /// The attribution SDK's application key: empty, and never set by the game.
  static inline std::string attributionKey;

  /// Starts the SDKs: analytics log and exception reporting on, its session opened with
  /// talkingDataKey and channelID, the attribution SDK when its key is set, the host plugin,
  /// then "EnterGame" and the user property.
  void Init(const std::string& talkingDataKey, const std::string& channelID, const std::string& appFlyersKey);
  /// Keeps appConfig and starts with its localised analytics key, channel "default" and its
  /// attribution key argument (nothing in the game calls it).
  void Init(const AppConfig& appConfig);
  /// Opens the host class "cn.qantu.plugin.FirebasePlugin" and calls its "init".
  void initPlugins();
  /// Sends one event; parameters are optional (values are strings, in insertion order).
  void trackEvent(const std::string& eventName, const std::optional<OrderedStringMap>& parameters = std::nullopt);
  /// Reports the stored user label to the host plugin as "UserABTag" when both exist.
  void UpdateUserLabel();
  /// Reports the installation's account to the attribution SDK (nothing in the game calls it).
  void trackingLogin();

  bool pluginOpen() const { return firebasePlugin_ != nullptr; }

  void OnDestroy() override;

 protected:
  void AwakeValidly() override;

 private:
  std::shared_ptr<eng::HostClass> firebasePlugin_;
  std::optional<AppConfig> appConfig_;
};

}  // namespace cub
