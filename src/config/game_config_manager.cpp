/*
 * Starts the services in order, back-end, analytics, then the configuration download, and later
 * passes the loaded ad section to the sink. The first two are started even without a configuration
 * URL. OnConfigLoaded runs from the loader's event, possibly much later, because the download
 * repeats until a document is usable.
 */
#include "config/game_config_manager.h"

#include <memory>

#include "analytics/data_tracking_manager.h"
#include "backend/zendra_platform.h"
#include "config/ad_config_sink.h"
#include "config/app_config.h"
#include "config/config_manager.h"
#include "platform/core/log.h"

namespace cub {

void GameConfigManager::AwakeValidly() {
  const LocalizedConfig* entry = AppConfig::Instance().GetLocalizedConfig(AppConfig::lang());
  if (auto* platform = ZendraPlatform::Instance()) platform->ReportClientStart();
  if (auto* tracking = DataTrackingManager::Instance())
    tracking->Init(entry ? entry->talkingDataKey : "", kAnalyticsChannel, "");
  if (!entry || entry->configURL.empty()) {
    eng::Log::Warning("no remote configuration URL in {}; playing with the built-in defaults", AppConfig::kAssetPath);
    return;
  }
  // The loader keeps this callback and can outlive the component, so it captures a ref and checks
  // it instead of capturing this.
  auto self = ref<GameConfigManager>();
  ConfigManager<GameConfig>::Instance().Init(*this, entry->configURL, [self](const GameConfig& config) {
    if (auto* manager = self.get()) manager->OnConfigLoaded(config);
  });
}

void GameConfigManager::OnConfigLoaded(const GameConfig& config) {
  AdConfigSink* ads = AdConfigSinks::Get();
  if (!ads) {
    eng::Log::Debug("configuration \"{}\" loaded; no ad facade to hand its {} ad networks to", config.userLabel,
                    config.adConfigs.size());
    return;
  }
  // The sink gets a shared copy of its own, since config is only a reference to the loader's
  // value.
  ads->InitAd(config.adConfigs, std::make_shared<GameConfig>(config));
  if (config.enableReenterAd) ads->StartReenterAd();
}

}  // namespace cub
