/*
 * Turns the optional content file into ad settings and starts the ads of a run with them. The
 * reader builds the shared SDK settings first, because each network's settings start from them.
 * StartAds then adjusts the result, hands it to the host SDKs, places the components, and only
 * with a mode name goes on to build the ad chain from the offline configuration.
 */
#include "ads/stand_in_ads.h"

#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "ads/ad_screen.h"
#include "ads/ads_events.h"
#include "ads/reenter_ad.h"
#include "config/game_config.h"
#include "platform/core/log.h"
#include "platform/host/host_application.h"
#include "platform/host/host_sdks.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {
constexpr const char* kSetupAsset = "Data/StandInAds.json";
}

void PlaceAdComponents() {
  const AdsContent content = AdsContent::Load();
  AdScreen::Instance();
  if (auto* events = AdsEvents::Instance()) events->items = content.adsEvents;
  eng::World* world = SingletonWorld::Get();
  if (!world) return;
  eng::Object& watch = world->CreateObject("HostForegroundWatch");
  world->DontDestroyOnLoad(watch);
  watch.AddComponent<eng::HostForegroundWatch>();
  // No DontDestroyOnLoad is needed here, since QuitAd does that for its own object in Awake.
  if (content.quitAd) world->CreateObject("QuitAd").AddComponent<QuitAd>();
}

StandInAdSetup ReadStandInAdSetup(const std::optional<eng::AdFillMode>& mode) {
  StandInAdSetup setup;
  if (auto text = eng::Assets::LoadText(kSetupAsset)) {
    // Parsing without exceptions gives a discarded value on bad syntax, so the object check below
    // rejects broken text and a wrong top-level type alike.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) throw std::invalid_argument(std::string(kSetupAsset) + ": not a JSON object");
    if (j.contains("sdk")) setup.sdk = eng::StandInAdSettings::FromJson(j.at("sdk"));
    if (j.contains("networks")) {
      const auto& networks = j.at("networks");
      if (!networks.is_object()) throw std::invalid_argument(std::string(kSetupAsset) + ": \"networks\" must be an object");
      // "sdk" must have been read by now: its values are the base for the fields a network leaves
      // out.
      for (const auto& [name, settings] : networks.items())
        setup.networks[name] = eng::StandInAdSettings::FromJson(settings, setup.sdk);
    }
    if (j.contains("offlineConfig")) setup.offlineConfig = nlohmann::json{{"configs", {j.at("offlineConfig")}}}.dump();
  }
  // Applied last and to each network as well, because the networks already hold their own copy of
  // the mode.
  if (mode) {
    setup.sdk.mode = *mode;
    for (auto& [name, settings] : setup.networks) settings.mode = *mode;
  }
  return setup;
}

bool StartAds(const std::optional<std::string>& modeName, bool playerAtTheScreen) {
  AdManager::RegisterAsAdConfigSink();
  std::optional<eng::AdFillMode> mode;
  if (modeName) mode = eng::ParseAdFillMode(*modeName);  // the command line checked the name
  StandInAdSetup setup;
  try {
    setup = ReadStandInAdSetup(mode);
  } catch (const std::invalid_argument& e) {
    // Stops before any setting is handed over or any component is placed.
    std::cerr << "cubrescue: " << e.what() << '\n';
    return false;
  }
  if (playerAtTheScreen) {
    setup.sdk.autoClose = false;
    for (auto& [name, settings] : setup.networks) settings.autoClose = false;
  }
  // The SDKs get their settings before InitAd below can build a chain that uses them.
  eng::HostSdks::SetAdSettings(setup.sdk);
  for (const auto& [name, settings] : setup.networks) eng::HostSdks::SetNetworkAdSettings(name, settings);
  PlaceAdComponents();
  if (!modeName) return true;
  const auto configs = setup.offlineConfig ? GameConfig::ParseConfigs(*setup.offlineConfig) : std::nullopt;
  // A missing offline record and one the parser refuses both end here, but only for a run given a
  // mode.
  if (!configs) {
    std::cerr << "cubrescue: " << kSetupAsset << " has no usable \"offlineConfig\" for --ads\n";
    return false;
  }
  eng::Log::Debug("Stand-in ads: mode {}, {} ad networks", eng::AdFillModeName(setup.sdk.mode), configs->front().adConfigs.size());
  const GameConfig& config = configs->front();
  // The facade gets a shared copy because configs is local to this call.
  if (auto* ads = AdManager::Instance()) ads->InitAd(config.adConfigs, std::make_shared<GameConfig>(config));
  if (config.enableReenterAd)
    if (auto* reenter = ReenterAd::Instance()) reenter->Init();
  return true;
}

}  // namespace cub
