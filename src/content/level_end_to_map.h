#pragma once
// Back to the map when a level has ended, until the win sequence and the level panels take this
// over: a won level keeps its best stars (stored "Level.{0:000}.StarsCount") and marks the win
// (stored "Won" 1, which the map's check reads), then, once the field has settled and after a
// short look at it, the loader switches to the map behind the mask. A lost level goes back the
// same way without storing anything. Runs that end the program at the level's end (scripted
// shots and the bot on --level N) switch it off.
#include "platform/core/component.h"

namespace cub {

class LevelEndToMap : public eng::Component {
 public:
  /// Seconds between the settled end of a level and the switch.
  static constexpr float kPause = 1.5f;
  /// Whether levels go back to the map (process-wide; the app turns it off for its scripted runs).
  static bool& Enabled();

  void Update() override;

 private:
  eng::Co BackToMap(bool won);
  bool started_ = false;
};

/// Registers the component as a part of the scene "game".
void RegisterLevelEndToMap();

}  // namespace cub
