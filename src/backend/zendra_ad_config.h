#pragma once
// ZendraAdConfig: the back-end's ad list ("local.adlist.php"), read by the own ad-service adapter.
// Only data is used; typeConfig, msg and status are carried.
#include <optional>
#include <string>
#include <vector>

namespace cub {

struct TypeConfig {
  int type = 0;
  int num = 0;
};

struct PlacementConfig {
  std::string ad;  // the network's placement id
  int type = 0;    // 2 interstitial, 3 rewarded video
  int source = 0;  // 1 admob, 2 facebook, 3 unity
};

struct ZendraAdConfig {
  std::vector<TypeConfig> typeConfig;
  std::string msg;
  std::string status;
  std::vector<PlacementConfig> data;

  /// "admob", "facebook" or "unity" for sources 1 to 3; "" for any other.
  static std::string GetAdName(int source);
  /// The list from the answer text; nullopt when it is not a JSON object.
  static std::optional<ZendraAdConfig> Parse(const std::string& text);
};

}  // namespace cub
