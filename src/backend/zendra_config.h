#pragma once
// ZendraConfig: the back-end settings, from the asset "Configs/Zendra" (JSON, keys = field
// names), read on first use and kept for the run. The signing key lives in the asset, never in
// code.
#include <optional>
#include <string>

#include "config/secret_text.h"

namespace cub {

struct ZendraConfig {
  int gameID = 0;                 // sent as "gameid"
  std::string f = "android";      // sent as "f"
  std::string zendraURL;          // base URL; a request goes to zendraURL + "/" + script
  int serverID = 0;               // sent as "serverid" with the login
  SecretText apiKey;              // mixed into signatures, never sent or logged
  std::string unityGameID;        // application id of the "unity" ad network

  static constexpr const char* kAssetPath = "Configs/Zendra";

  /// The cached record; a missing or unreadable asset gives the defaults (a warning), so every
  /// request then fails as an unreachable server would.
  static const ZendraConfig& Instance();
  /// The record from JSON text; nullopt when it is not a JSON object.
  static std::optional<ZendraConfig> Parse(const std::string& text);
  static void Reset();
};

}  // namespace cub
