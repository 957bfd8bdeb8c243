/*
 * Copies one ad network's settings out of a JSON object and cuts the comma-joined placement ids
 * into lists. The lists are rebuilt on each call, so a later Read shows in the next one.
 */
#include "config/ad_config.h"

#include "config/json_fields.h"

namespace cub {
namespace {
std::vector<std::string> SplitAtComma(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = s.find(',', start);
    // For the last piece comma is npos, and npos - start still covers the rest of the text: "a,,b"
    // gives "a", "" and "b".
    out.push_back(s.substr(start, comma - start));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}
}  // namespace

std::vector<std::string> AdConfig::getInterstitialIDs() const { return SplitAtComma(interstitialID); }

std::vector<std::string> AdConfig::getRewardIDs() const { return SplitAtComma(rewardID); }

void AdConfig::Read(const nlohmann::json& j, AdConfig& c) {
  using json_fields::Read;
  // Read by hand because json_fields::Read has no overload for an optional.
  if (auto it = j.find("adID"); it != j.end() && it->is_string()) c.adID = it->get<std::string>();
  Read(j, "enableInterstitial", c.enableInterstitial);
  Read(j, "enableReward", c.enableReward);
  Read(j, "enableBanner", c.enableBanner);
  Read(j, "appID", c.appID);
  Read(j, "rewardID", c.rewardID);
  Read(j, "interstitialID", c.interstitialID);
  Read(j, "bannerID", c.bannerID);
  Read(j, "appKey", c.appKey);
  Read(j, "testDevices", c.testDevices);
  Read(j, "extraInfo", c.extraInfo);
  Read(j, "debug", c.debug);
}

}  // namespace cub
