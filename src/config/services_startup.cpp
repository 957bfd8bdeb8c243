#include "config/services_startup.h"

#include <memory>

#include "analytics/level_event_tracking.h"
#include "config/game_config_manager.h"
#include "config/singleton_component.h"
#include "platform/host/host_sdks.h"
#include "platform/net/curl_http_backend.h"
#include "platform/net/http.h"

namespace cub {

void StartServices(eng::World& world) {
  eng::Http::SetBackend(std::make_shared<eng::CurlHttpBackend>());
  eng::Http::Install(world);
  SingletonWorld::Bind(&world);
  LevelEventTracking::Install();
  GameConfigManager::Instance();
}

void StopServices() {
  LevelEventTracking::Uninstall();
  SingletonWorld::Bind(nullptr);
  eng::HostSdks::Shutdown();
  eng::Http::Reset();
}

}  // namespace cub
