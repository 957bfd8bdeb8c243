#pragma once
// AdConfig: the settings of one ad network, as the remote game configuration lists them (array
// "adConfigs", keys = field names) and as the own ad-service adapter builds them.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace cub {

struct AdConfig {
  std::optional<std::string> adID;  // selects the adapter; absent until set
  bool enableInterstitial = false;
  bool enableReward = false;
  bool enableBanner = false;
  std::string appID;
  std::string rewardID;        // placement ids joined with ","
  std::string interstitialID;  // placement ids joined with ","
  std::string bannerID;
  std::string appKey;
  std::string testDevices;
  std::string extraInfo;       // adapter-specific JSON text
  bool debug = false;

  /// interstitialID split at every "," (no trimming; "" gives one empty element).
  std::vector<std::string> getInterstitialIDs() const;
  /// rewardID split at every ",".
  std::vector<std::string> getRewardIDs() const;

  /// Fills the fields present in j (an object), leaving the others as they are.
  static void Read(const nlohmann::json& j, AdConfig& out);
};

}  // namespace cub
