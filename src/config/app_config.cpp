/*
 * Turns the configuration asset's text into one cached record and picks a language entry from it.
 * Instance loads and parses on the first call; on failure it caches an empty record, so the asset
 * is not tried again until Reset. Entry pointers point into the record they were asked on, so
 * those taken from Instance are invalid after Reset.
 */
#include "config/app_config.h"

#include "config/json_fields.h"
#include "config/service_assets.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"

namespace cub {
namespace {

std::optional<AppConfig>& Cached() {
  static std::optional<AppConfig> cached;
  return cached;
}

const eng::ResetOnNewProcess kReset{"AppConfig", [] { AppConfig::Reset(); }};

void ReadLocalized(const nlohmann::json& j, LocalizedConfig& c) {
  using json_fields::Read;
  Read(j, "lang", c.lang);
  Read(j, "configURL", c.configURL);
  Read(j, "logo", c.logo);
  Read(j, "iosLangName", c.iosLangName);
  Read(j, "applicationName", c.applicationName);
  Read(j, "talkingDataKey", c.talkingDataKey);
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(const std::string& text) {
  // The false argument turns exceptions off: bad text gives a discarded value, which the next line
  // rejects together with valid JSON of another kind, such as "[]".
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  using json_fields::Read;
  AppConfig c;
  Read(j, "applicationID", c.applicationID);
  Read(j, "applicationName", c.applicationName);
  Read(j, "version", c.version);
  Read(j, "buildNumber", c.buildNumber);
  Read(j, "ads", c.ads);
  Read(j, "subAds", c.subAds);
  Read(j, "target", c.target);
  Read(j, "showAdWhenAvailable", c.showAdWhenAvailable);
  // An array element that is not an object still adds an entry with empty fields.
  json_fields::ReadArray(j, "localizedConfigs", c.localizedConfigs, ReadLocalized);
  Read(j, "admobAppID", c.admobAppID);
  Read(j, "facebookID", c.facebookID);
  Read(j, "appFlyersKey", c.appFlyersKey);
  Read(j, "appleAppID", c.appleAppID);
  Read(j, "logo", c.logo);
  Read(j, "libraries", c.libraries);
  Read(j, "predefinedSymbols", c.predefinedSymbols);
  Read(j, "iosFrameworks", c.iosFrameworks);
  return c;
}

const AppConfig& AppConfig::Instance() {
  auto& cached = Cached();
  if (!cached) {
    auto text = LoadServiceAsset(kAssetPath);
    if (text) cached = Parse(*text);
    // Reached for missing text as well as for text that failed to parse; only the second case logs
    // the error here.
    if (!cached) {
      if (text) eng::Log::Error("{} is not a JSON object; running without its settings", kAssetPath);
      // Filling the cache with an empty record keeps later calls from loading and logging again.
      cached = AppConfig{};
    }
    if (cached->localizedConfigs.empty())
      eng::Log::Warning("{} has no language entries: no remote configuration and no analytics key", kAssetPath);
  }
  return *cached;
}

std::string AppConfig::LangFor(eng::SystemLanguage language) {
  switch (language) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional:
      return "cn";
    default:
      return "en";
  }
}

std::string AppConfig::lang() { return LangFor(eng::Device::Language()); }

const LocalizedConfig* AppConfig::GetLocalizedConfig() const { return GetLocalizedConfig(lang()); }

const LocalizedConfig* AppConfig::GetLocalizedConfig(const std::string& langName) const {
  for (const auto& c : localizedConfigs)
    if (c.lang == langName) return &c;
  // The order in the asset decides the fallback: with entries "en" then "cn", asking for "fr"
  // gives "en".
  return localizedConfigs.empty() ? nullptr : &localizedConfigs.front();
}

void AppConfig::Reset() { Cached().reset(); }

}  // namespace cub
