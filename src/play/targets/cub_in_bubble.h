#pragma once
// A cub waiting inside its bubble: it fidgets (the animator trigger "idle") at random whole
// intervals of 10 to 19 seconds, each cub on its own schedule.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Animator;
}

namespace cub {

class cub_in_bubble : public eng::Component {
 public:
  static constexpr int kMinWait = 10;  // seconds, inclusive
  static constexpr int kMaxWait = 19;

  eng::Ref<eng::Animator> anim;  // found on this object or below when not set
  float _waitTime = 0;
  float _realTime = 0;

  /// Draws the first wait.
  void Awake() override;
  /// Counts frame time; at the wait, triggers "idle" and draws the next wait.
  void Update() override;

  /// A whole number of seconds from 10 to 19, uniformly.
  static float DrawWait();
};

}  // namespace cub
