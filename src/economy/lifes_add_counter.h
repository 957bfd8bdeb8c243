#pragma once
// The lives timer text: it runs the regeneration of lives by wall-clock time, with the catch-up
// for time spent away from the game, and shows the time to the next life ("mm:ss", or
// "hh:mm:ss" when a life takes hours) or the translated "Full".
//
// The catch-up grants either every missing life (when the time since the last recorded exit
// covers them all) or at most one (a countdown adds one life per call however large the tick);
// the exit time is not reset after use, so a timer enabled again while lives are missing applies
// the time since that exit again; the countdown keeps cycling once started. These are the game's
// behaviour.
#include <string>

#include "platform/core/component.h"

namespace cub {

class LIFESAddCounter : public eng::Component {
 public:
  /// Seconds per life; 900 until Start computes it from the goods' settings.
  float TotalTimeForRestLife = 900;
  bool startTimer = false;

  /// "mm:ss" of t seconds, or "hh:mm:ss" with an hours part (fields of two digits at least).
  static std::string TimerText(float seconds, bool withHours);
  /// The text shown now: the timer while lives are missing, else the translated "Full".
  std::string DisplayText() const;

  /// Step 4: applies the time since the last exit; true when the countdown should run on.
  bool CheckPassedTime();
  /// Step 5: one countdown step of `tick` seconds.
  void TimeCount(float tick);

  void Start() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;
};

}  // namespace cub
