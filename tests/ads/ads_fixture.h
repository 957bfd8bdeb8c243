#pragma once
// The facade over the mediation adapter and the stand-in SDK in a fresh service world, with
// the helpers the ad tests share: start in a fill mode, run seconds of frames, a show listener
// that records what its close callback heard.
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "config/game_config.h"
#include "config/services_fixture.h"
#include "platform/core/log.h"
#include "platform/host/host_sdks.h"
#include "platform/host/mediation_sdk.h"

namespace test {

class AdsFixture : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    sink_ = eng::Log::AddSink([this](eng::LogLevel, std::string_view line) { logged.emplace_back(line); });
  }
  void TearDown() override {
    eng::Log::RemoveSink(sink_);
    ServicesFixture::TearDown();
  }
  /// The facade with one ironSource network (interstitials and videos) preloading every 5 s;
  /// its first loads take a second.
  cub::AdManager& StartAds(eng::AdFillMode mode, bool autoClose = true) {
    eng::StandInAdSettings s;
    s.mode = mode;
    s.autoClose = autoClose;
    eng::HostSdks::SetAdSettings(s);
    cub::AdConfig c;
    c.adID = "ironSource";
    c.enableReward = c.enableInterstitial = true;
    auto config = std::make_shared<cub::GameConfig>();
    config->adLoadInterval = 5;
    auto* ads = cub::AdManager::Instance();
    ads->InitAd({c}, config);
    return *ads;
  }
  std::shared_ptr<cub::AdShowListener> Recording() {
    auto l = std::make_shared<cub::AdShowListener>();
    l->onCloseListener = [this](const std::string& id) { closes.push_back(id); };
    return l;
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60)); }
  /// Whether the stand-in shows a full-screen ad now.
  static bool AdOnScreen() { return eng::HostSdks::Mediation().Screen().has_value(); }

  /// How many log lines so far contain text.
  int Logged(std::string_view text) const {
    int n = 0;
    for (const auto& line : logged) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> closes;
  std::vector<std::string> logged;

 private:
  int sink_ = 0;
};

}  // namespace test
