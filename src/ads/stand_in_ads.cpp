#include "ads/stand_in_ads.h"

#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads/ad_manager.h"
#include "config/game_config.h"
#include "platform/core/log.h"
#include "platform/host/host_sdks.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {
constexpr const char* kSetupAsset = "Data/StandInAds.json";
}

StandInAdSetup ReadStandInAdSetup(const std::optional<eng::AdFillMode>& mode) {
  StandInAdSetup setup;
  if (auto text = eng::Assets::LoadText(kSetupAsset)) {
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) throw std::invalid_argument(std::string(kSetupAsset) + ": not a JSON object");
    if (j.contains("sdk")) setup.sdk = eng::StandInAdSettings::FromJson(j.at("sdk"));
    if (j.contains("offlineConfig")) setup.offlineConfig = nlohmann::json{{"configs", {j.at("offlineConfig")}}}.dump();
  }
  if (mode) setup.sdk.mode = *mode;
  return setup;
}

bool StartAds(const std::optional<std::string>& modeName) {
  AdManager::RegisterAsAdConfigSink();
  std::optional<eng::AdFillMode> mode;
  if (modeName) mode = eng::ParseAdFillMode(*modeName);  // the command line checked the name
  StandInAdSetup setup;
  try {
    setup = ReadStandInAdSetup(mode);
  } catch (const std::invalid_argument& e) {
    std::cerr << "cubrescue: " << e.what() << '\n';
    return false;
  }
  eng::HostSdks::SetAdSettings(setup.sdk);
  if (!modeName) return true;
  const auto configs = setup.offlineConfig ? GameConfig::ParseConfigs(*setup.offlineConfig) : std::nullopt;
  if (!configs) {
    std::cerr << "cubrescue: " << kSetupAsset << " has no usable \"offlineConfig\" for --ads\n";
    return false;
  }
  eng::Log::Debug("Stand-in ads: mode {}, {} ad networks", eng::AdFillModeName(setup.sdk.mode), configs->front().adConfigs.size());
  if (auto* ads = AdManager::Instance()) ads->InitAd(configs->front().adConfigs, std::make_shared<GameConfig>(configs->front()));
  return true;
}

}  // namespace cub
