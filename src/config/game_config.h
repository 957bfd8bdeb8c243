#pragma once
// One alternative of the remote game configuration: the ad section with its preload policy,
// and the A/B label with the share of new users who get it.
#include <optional>
#include <string>
#include <vector>

#include "config/ad_config.h"

namespace cub {

class IGameConfig {
 public:
  virtual ~IGameConfig() = default;
  virtual std::string getUserLabel() const = 0;
  virtual int getLabelRatio() const = 0;
  virtual int getAdLoadInterval() const = 0;
  virtual bool shouldPreloadAdBeforeShow() const = 0;
  virtual bool shouldPreloadAdAfterClose() const = 0;
  virtual bool shouldPreLoadBeforeCheck() const = 0;
};

class GameConfig : public IGameConfig {
 public:
  bool adOn = false;
  std::vector<AdConfig> adConfigs;
  std::string userLabel = "_Default";
  int labelRatio = 100;          // percent of new users
  bool debugOn = false;
  bool enableReenterAd = true;
  int adLoadInterval = 30;       // seconds between preload cycles
  bool preloadAdBeforeShow = false;
  bool preloadAdAfterClose = false;
  bool preloadAdBeforeCheck = false;

  std::string getUserLabel() const override { return userLabel; }
  int getLabelRatio() const override { return labelRatio; }
  int getAdLoadInterval() const override { return adLoadInterval; }
  bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
  bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
  bool shouldPreLoadBeforeCheck() const override { return preloadAdBeforeCheck; }

  /// The alternatives of a configuration document ({"configs": [...]}); nullopt when the text
  /// is not JSON, has no "configs" array, or the array is empty (nothing to choose from).
  static std::optional<std::vector<GameConfig>> ParseConfigs(const std::string& text);
};

/// A fixed alternative labelled "UserA"; nothing in the game uses it.
class DefaultGameConfig : public IGameConfig {
 public:
  std::string userLabel = "UserA";
  int labelRatio = 100;
  int adLoadInterval = 30;
  bool preloadAdBeforeShow = false;
  bool preloadAdAfterClose = false;
  bool preloadBeforeCheck = false;

  std::string getUserLabel() const override { return userLabel; }
  int getLabelRatio() const override { return labelRatio; }
  int getAdLoadInterval() const override { return adLoadInterval; }
  bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
  bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
  bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
};

}  // namespace cub
