#pragma once
// AdScreen: the stand-in SDK's full-screen ad, drawn over everything while one is on show. A
// rewarded video is an animated card with its countdown, whose close button ("AdClose")
// appears once the reward is earned; an interstitial's close button appears after a short
// delay. The screen catches every touch meanwhile, so nothing of the game below can be pressed.
//
// While the ad is up the game is held the way a phone holds it when an ad covers the app: the
// time scale is 0 (play, sequences and tweens of game time stand still), the game's sound is
// paused and every component hears the application pause; all are undone when the ad closes. The SDK's own clock runs on
// unscaled time, so the ad itself plays on.
#include <string_view>

#include "config/singleton_component.h"
#include "platform/core/math.h"

namespace eng {
class Image;
class Object;
class Text;
struct AdScreenState;
}  // namespace eng

namespace cub {

class AdScreen : public SingletonComponent<AdScreen> {
 public:
  static constexpr std::string_view kSingletonName = "AdScreen";
  /// The close button's object name (what a script taps).
  static constexpr std::string_view kCloseName = "AdClose";

  void Update() override;
  void OnDestroy() override;

  /// Whether the screen holds the game now (an ad is on show).
  bool holding() const { return holding_; }

 private:
  void AwakeValidly() override;
  void Build();
  void Hold(bool on);
  void Draw(const eng::AdScreenState& s);

  eng::Object* root_ = nullptr;
  eng::Image* card_ = nullptr;
  eng::Object* rays_ = nullptr;
  eng::Object* figure_ = nullptr;
  eng::Text* title_ = nullptr;
  eng::Text* countdown_ = nullptr;
  eng::Object* progress_ = nullptr;
  eng::Image* progressFill_ = nullptr;
  eng::Object* close_ = nullptr;
  bool holding_ = false;
  float heldTimeScale_ = 1;
};

}  // namespace cub
