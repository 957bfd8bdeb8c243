#pragma once
// Until the level panels and the map exist, a windowed game keeps going on its own: a won level
// leads to the next one, a lost level is played again, each after a short pause to look at the
// field. Headless runs do not use it (they end at a win or at out-of-moves).
#include "platform/core/component.h"

namespace eng {
class World;
}

namespace cub {

class LevelLoop : public eng::Component {
 public:
  /// Seconds between the end of a level and the next start.
  static constexpr float kPause = 2.5f;
  /// Creates the loop on an object that survives scene loads.
  static void Install(eng::World& world);
  void Update() override;

 private:
  eng::Co NextLevel(bool won);
  bool scheduled_ = false;
};

/// The level to play after `level` when it was won: the next one, or 1 after the last.
int LevelAfter(int level);

}  // namespace cub
