/*
 * Turns the ad list's JSON text into plain records and names the ad network behind a source
 * number.
 */
#include "backend/zendra_ad_config.h"

#include "config/json_fields.h"

namespace cub {

std::string ZendraAdConfig::GetAdName(int source) {
  switch (source) {
    case 1: return "admob";
    case 2: return "facebook";
    case 3: return "unity";
    default: return "";
  }
}

std::optional<ZendraAdConfig> ZendraAdConfig::Parse(const std::string& text) {
  // The false switches exceptions off: malformed text comes back as a discarded value, which the
  // next line turns into nullopt, as it does for an array or a bare number.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  using json_fields::Read;
  ZendraAdConfig c;
  json_fields::ReadArray(j, "typeConfig", c.typeConfig, [](const nlohmann::json& e, TypeConfig& t) {
    Read(e, "type", t.type);
    Read(e, "num", t.num);
  });
  Read(j, "msg", c.msg);
  Read(j, "status", c.status);
  json_fields::ReadArray(j, "data", c.data, [](const nlohmann::json& e, PlacementConfig& p) {
    Read(e, "ad", p.ad);
    Read(e, "type", p.type);
    Read(e, "source", p.source);
  });
  return c;
}

}  // namespace cub
