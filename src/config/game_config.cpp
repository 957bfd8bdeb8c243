/*
 * Parses the remote document into alternatives, each starting from GameConfig's defaults and
 * taking over only the fields present with the right type.
 */
#include "config/game_config.h"

#include "config/json_fields.h"

namespace cub {
namespace {
void ReadGameConfig(const nlohmann::json& j, GameConfig& c) {
  using json_fields::Read;
  Read(j, "adOn", c.adOn);
  json_fields::ReadArray(j, "adConfigs", c.adConfigs, AdConfig::Read);
  Read(j, "userLabel", c.userLabel);
  Read(j, "labelRatio", c.labelRatio);
  Read(j, "debugOn", c.debugOn);
  Read(j, "enableReenterAd", c.enableReenterAd);
  Read(j, "adLoadInterval", c.adLoadInterval);
  Read(j, "preloadAdBeforeShow", c.preloadAdBeforeShow);
  Read(j, "preloadAdAfterClose", c.preloadAdAfterClose);
  Read(j, "preloadAdBeforeCheck", c.preloadAdBeforeCheck);
}
}  // namespace

std::optional<std::vector<GameConfig>> GameConfig::ParseConfigs(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::vector<GameConfig> configs;
  // An element that is not an object still becomes an alternative with the defaults, label
  // "_Default" and ratio 100, so {"configs": [1]} yields one alternative.
  json_fields::ReadArray(j, "configs", configs, ReadGameConfig);
  if (configs.empty()) return std::nullopt;
  return configs;
}

}  // namespace cub
