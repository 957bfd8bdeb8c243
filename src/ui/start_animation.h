#pragma once
// The celebration of a star mark on the score bar when the score passes its threshold: the star
// shows up in the middle of the screen, grows with a glow behind it and flies back to its place.
// Stars earned at once play one after another, never two together.
#include <deque>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class StartAnimation : public eng::Component {
 public:
  static constexpr const char* kStarGlowEffect = "Effects/Prefabs/starGlow";
  static constexpr const char* kStarLandingEffect = "Effects/Prefabs/starLanding";
  std::string glowTemplate = kStarGlowEffect;        // drawn behind the star
  std::string landingEffect = kStarLandingEffect;    // shown where the star lands
  bool _hasReady = false;  // this star has been celebrated
  /// The mark's lit (gold) picture over the grey one: shown when its celebration starts, so the
  /// star that grows in the middle is gold and stays gold on the bar.
  eng::Ref<eng::Object> lit;

  /// One pending celebration: the star and the place it returns to.
  struct Pending {
    eng::Ref<StartAnimation> star;
    eng::Vec3 target;
    float rotation = 0;
  };
  /// Pending celebrations, oldest first; one plays at a time (`_playing`).
  static std::deque<Pending> Ani;
  static bool _playing;

  /// Called every frame while the score is at or above this star's threshold: the first call
  /// queues the celebration (and starts the oldest one when none plays); later calls do nothing.
  void InvokeAnimation();
  /// Starts the celebration after a 0.2 s trigger clock.
  void LaterAnimation(eng::Vec3 start, eng::Vec3 target, float rotation);
  /// The celebration: from the middle (RootParent) to target, ending at `rotation` degrees.
  void PlayAnimation(eng::Vec3 start, eng::Vec3 target, float rotation);
  /// Where the star flies out from: "WorldCanvas", else the star's root canvas (the screen's
  /// middle).
  eng::Object* RootParent() const;

  /// Empties the queue and clears the playing flag, as at process start (tests).
  static void Reset();

 private:
  /// Starts the oldest queued celebration whose star still exists.
  static void PlayNext();
  /// Whether a celebration is running; one whose star ended with its scene no longer counts.
  static bool Playing();
  void Landed();

  static eng::Ref<StartAnimation> current_;  // the star being celebrated
};

}  // namespace cub
