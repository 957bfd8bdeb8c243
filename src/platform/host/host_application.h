#pragma once
// Stand-in for the Android host application's classes that know when the app comes back to the
// foreground. The game registers a callback object (a proxy of the host interface
// "cn.qantu.game.android.ApplicationStateListener") with a static "setStateListener" call; the
// host calls its "onForeground" on a thread of its own (HostSdks::HostThread) each time the app
// returns to the foreground. Like the engine's Java bridge, the classes are reached by name and
// the callback object is a proxy whose methods the host calls by name.
//
// On the desktop "returning to the foreground" is the window coming back after it was minimised
// or sent to the background (eng::Device::IsPaused going false); a full-screen ad drawn by the
// game is not a return (on a phone it is an activity of the app itself).
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace eng {

inline constexpr std::string_view kGameApplicationClass = "cn.qantu.game.android.MyApplication";
inline constexpr std::string_view kPublisherApplicationClass = "com.glimmora.MyApplication";
inline constexpr std::string_view kApplicationStateListenerInterface = "cn.qantu.game.android.ApplicationStateListener";

/// A game object the host calls back by method name (the engine's Java proxy).
class HostProxy {
 public:
  explicit HostProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~HostProxy() = default;
  const std::string& interfaceName() const { return interfaceName_; }
  /// Called by the host, on the host's thread.
  virtual void Invoke(std::string_view method) = 0;

 private:
  std::string interfaceName_;
};

class HostApplication {
 public:
  /// The static call "setStateListener" of a host application class: the listener replaces the
  /// one that class held. False (and a warning) for a class the host does not have or a proxy
  /// of another interface.
  static bool SetStateListener(std::string_view className, std::shared_ptr<HostProxy> listener);
  /// The app is back in the foreground: every registered listener's "onForeground" is called on
  /// the host's thread, in the order the classes were first given one.
  static void ReturnToForeground();
  /// Listeners registered now (tests).
  static std::size_t ListenerCount();
};

/// Tells the host application when the app comes back from the background: an application
/// pause heard while the device was paused (minimised, sent to the background), then its end.
/// The game's own pauses (an ad on screen) leave the device running and are not returns.
/// Created once, surviving scene changes.
class HostForegroundWatch : public Component {
 public:
  void OnApplicationPause(bool paused) override;

 private:
  bool inBackground_ = false;
};

}  // namespace eng
