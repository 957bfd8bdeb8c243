#include "ads/reenter_ad.h"

#include <string>

#include "ads/ad_manager.h"
#include "config/app_config.h"
#include "config/main_thread_dispatcher.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/host/host_sdks.h"

namespace cub {

ApplicationStateListener::ApplicationStateListener()
    : eng::HostProxy(std::string(eng::kApplicationStateListenerInterface)) {}

void ApplicationStateListener::Invoke(std::string_view method) {
  if (method == "onForeground") onForeground();
}

void ApplicationStateListener::onForeground() {
  // Only the dispatcher's queue is touched here; it is locked.
  MainThreadDispatcher::Enqueue(std::function<void()>(&ShowComebackInterstitial));
}

void ShowComebackInterstitial() {
  if (eng::HostSdks::AdOnScreen()) return;  // back from the background onto an ad
  AdManager* ads = AdManager::Instance();
  if (ads && ads->canShowInterstitialAd()) ads->ShowInterstitialWithKey(std::make_shared<AdShowListener>(), "Comeback");
}

void ReenterAd::AwakeValidly() {
  // The dispatcher is made here, on the main thread, before any host callback can come; the
  // two empty actions are its first work.
  MainThreadDispatcher::Instance();
  MainThreadDispatcher::Enqueue(std::function<void()>([] {}));
  MainThreadDispatcher::Enqueue(std::function<void()>([] {}));
  stateListener = std::make_shared<ApplicationStateListener>();
  AppConfig::Instance();  // read once here, cached for later
  eng::HostApplication::SetStateListener(eng::kGameApplicationClass, stateListener);
  eng::Log::Debug("ReenterAd: listening for returns to the foreground");
}

void QuitAd::Awake() {
  world().DontDestroyOnLoad(object());
  MainThreadDispatcher::Instance();
  MainThreadDispatcher::Enqueue(std::function<void()>([] {}));
  stateListener = std::make_shared<ApplicationStateListener>();
  eng::HostApplication::SetStateListener(eng::kPublisherApplicationClass, stateListener);
}

}  // namespace cub
