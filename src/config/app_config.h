#pragma once
// The application configuration asset "Configs/AppConfig" (JSON, keys = field names), read once
// on first use and kept for the run. Only the per-language entries steer the game (remote
// configuration URL, analytics key); the other fields are carried for build tooling.
#include <optional>
#include <string>
#include <vector>

#include "platform/device/language.h"

namespace cub {

struct LocalizedConfig {
  std::string lang;             // "cn" or "en"
  std::string configURL;        // format text of the remote configuration URL: {0} version, {1} Unix ms
  std::string logo;
  std::string iosLangName;
  std::string applicationName;
  std::string talkingDataKey;   // the usage-analytics SDK's application key
};

struct AppConfig {
  std::string applicationID;
  std::string applicationName;
  std::string version;
  std::string buildNumber;
  std::vector<std::string> ads;
  std::vector<std::string> subAds;
  std::string target;
  bool showAdWhenAvailable = false;
  std::vector<LocalizedConfig> localizedConfigs;
  std::string admobAppID;
  std::string facebookID;
  std::string appFlyersKey;
  std::string appleAppID;
  std::string logo;
  std::vector<std::string> libraries;
  std::string predefinedSymbols;
  std::string iosFrameworks;

  static constexpr const char* kAssetPath = "Configs/AppConfig";

  /// The cached record, read from the asset on first use. A missing or unreadable asset gives
  /// an empty record (an error line once): the game then runs without remote configuration.
  static const AppConfig& Instance();
  /// The record from JSON text; nullopt when the text is not a JSON object.
  static std::optional<AppConfig> Parse(const std::string& text);
  /// "cn" for the Chinese languages, "en" for every other.
  static std::string lang();
  static std::string LangFor(eng::SystemLanguage language);
  /// GetLocalizedConfig(lang()).
  const LocalizedConfig* GetLocalizedConfig() const;
  /// The first entry whose lang is langName, else the first entry; null when there are none.
  const LocalizedConfig* GetLocalizedConfig(const std::string& langName) const;
  /// Forgets the cached record (tests, a changed asset overlay).
  static void Reset();
};

}  // namespace cub
