#pragma once
// The level start panel on the map (tag PlayMenu), opened when the status PlayMenu is entered:
// the level's number, its stored stars (they pop in one after the other), its best score, the
// gift box while the level's gift is unopened, and Play. Play opens the level when a life is
// owned and the life shop when none is; no life is spent when a level starts. The gift box asks
// the ad facade for a rewarded video and opens only when the video closed with its reward.
#include <array>

#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "ui/ui_base.h"

namespace eng {
class Object;
class SkeletonAnimation;
class Text;
}  // namespace eng

namespace cub {

class UiMenuPlay : public UiBase {
 public:
  /// Seconds between two stars popping in, after the window's own pop.
  static constexpr float kStarInterval = 0.15f;
  static constexpr float kStarPopSeconds = 0.3f;

  eng::Ref<eng::Text> level;
  eng::Ref<eng::Text> highestScore;
  /// The lit star marks, shown for the stored star count.
  std::array<eng::Ref<eng::Object>, 3> stars;
  eng::Ref<eng::Object> gift;
  /// The box's animation: "1" idle (looping), "2" opening.
  eng::Ref<eng::SkeletonAnimation> xiangzi;
  eng::Ref<eng::Object> effectGift;
  /// The level shown (stored "OpenLevel" when the panel opened).
  int levelNumber = 0;
  /// A gift opening is under way (from the tap until the reward, or until its video is over
  /// without one).
  bool _inOpen = false;
  /// The watched video's reward is being given (the box opens).
  bool _giftRewarded = false;
  /// Real seconds a video may take to come on screen before the box takes taps again.
  static constexpr float kVideoStartSeconds = 1.5f;

  /// Opens the panel for the stored "OpenLevel" (the panel manager's PlayMenu).
  static UiMenuPlay* OpenUi();
  /// Fills the panel from the stored values of the level.
  void Open();
  /// Closes the panel and sets the status Map.
  void UiClose() override;
  /// Starts the level, or with no life left opens the life shop.
  void Play();
  /// Asks for a rewarded video and opens the gift box when it was watched (the no-video notice
  /// when none can show). A second tap while one is under way does nothing.
  void OpenGift();

  void OnEnable() override;

 private:
  eng::Co OpenGiftSequence();
  eng::Co FreeGiftUnlessRewarded();
  void PopStars(int shown);
};

}  // namespace cub
