/*
 * Reads the back-end settings from a JSON asset on first use and keeps them in one shared cache
 * until Reset. Instance gives a record in any case, since defaults take the place of a missing or
 * malformed asset.
 */
#include "backend/zendra_config.h"

#include "config/json_fields.h"
#include "config/service_assets.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace cub {
namespace {
std::optional<ZendraConfig>& Cached() {
  static std::optional<ZendraConfig> cached;
  return cached;
}
const eng::ResetOnNewProcess kReset{"ZendraConfig", [] { ZendraConfig::Reset(); }};
}  // namespace

std::optional<ZendraConfig> ZendraConfig::Parse(const std::string& text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  using json_fields::Read;
  ZendraConfig c;
  Read(j, "gameID", c.gameID);
  Read(j, "f", c.f);
  Read(j, "zendraURL", c.zendraURL);
  Read(j, "serverID", c.serverID);
  std::string key;
  Read(j, "apiKey", key);
  c.apiKey = SecretText(std::move(key));
  Read(j, "unityGameID", c.unityGameID);
  return c;
}

const ZendraConfig& ZendraConfig::Instance() {
  auto& cached = Cached();
  if (!cached) {
    auto text = LoadServiceAsset(kAssetPath);
    if (text) cached = Parse(*text);
    // A missing and a malformed asset both end here, but the error is logged only when there was
    // text. Storing the defaults also keeps later calls from loading the asset again.
    if (!cached) {
      if (text) eng::Log::Error("{} is not a JSON object; the back-end is not reachable", kAssetPath);
      cached = ZendraConfig{};
    }
    if (cached->zendraURL.empty()) eng::Log::Warning("{} gives no zendraURL; back-end requests will fail", kAssetPath);
  }
  return *cached;
}

void ZendraConfig::Reset() { Cached().reset(); }

}  // namespace cub
