#pragma once
// The interstitial "Comeback" when the player returns to the game. The Android host knows when
// the app comes back to the foreground; these components register a callback object with it,
// and each return asks the ad facade for an interstitial on the main thread (the callback comes
// on a host thread and is handed over through the MainThreadDispatcher).
//  - ReenterAd: made when the game configuration enables it (`enableReenterAd`); registers with
//    "cn.qantu.game.android.MyApplication".
//  - QuitAd: placed at start when the ad content asks for it (Data/Ads.json "quitAd");
//    registers with "com.glimmora.MyApplication".
// Never over an ad that is still on screen.
#include <memory>
#include <string_view>

#include "config/singleton_component.h"
#include "platform/core/component.h"
#include "platform/host/host_application.h"

namespace cub {

/// The game side of the host interface "cn.qantu.game.android.ApplicationStateListener".
class ApplicationStateListener : public eng::HostProxy {
 public:
  ApplicationStateListener();
  void Invoke(std::string_view method) override;
  /// Host thread: queues the comeback interstitial for the main thread.
  void onForeground();
};

/// Main thread: shows the comeback interstitial when one is ready (and no ad is on screen).
void ShowComebackInterstitial();

class ReenterAd : public SingletonComponent<ReenterAd> {
 public:
  static constexpr std::string_view kSingletonName = "ReenterAd";
  /// Makes sure the component exists (its set-up runs when it is created).
  void Init() {}

  std::shared_ptr<ApplicationStateListener> stateListener;

 private:
  void AwakeValidly() override;
};

class QuitAd : public eng::Component {
 public:
  void Awake() override;

  std::shared_ptr<ApplicationStateListener> stateListener;
};

}  // namespace cub
