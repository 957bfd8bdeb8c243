/*
 * Brings the outside services up and down in a fixed order. Starting sets the HTTP backend and its
 * polling, then binds the world, then creates the configuration manager; stopping unbinds the
 * world before the SDKs and HTTP go.
 */
#include "config/services_startup.h"

#include <memory>

#include "config/game_config_manager.h"
#include "config/singleton_component.h"
#include "platform/host/host_sdks.h"
#include "platform/net/http.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/fetch_http_backend.h"
#else
#include "platform/net/curl_http_backend.h"
#endif

namespace cub {

void StartServices(eng::World& world, std::shared_ptr<eng::HttpBackend> http) {
  if (!http) {
#ifdef __EMSCRIPTEN__
    http = std::make_shared<eng::web::FetchHttpBackend>();  // the browser's own
#else
    http = std::make_shared<eng::CurlHttpBackend>();
#endif
  }
  eng::Http::SetBackend(std::move(http));
  eng::Http::Install(world);
  // Must precede Instance(), which can create the manager only in a bound world.
  SingletonWorld::Bind(&world);
  GameConfigManager::Instance();
}

void StopServices() {
  SingletonWorld::Bind(nullptr);
  eng::HostSdks::Shutdown();
  eng::Http::Reset();
}

}  // namespace cub
