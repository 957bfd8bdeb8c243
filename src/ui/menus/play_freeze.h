#pragma once
// Holds the game time of a world while something that interrupts play is open (the pause
// panel, the back key's question in a level): the time scale is 0, so physics, clocks, timed
// waits in game seconds, scaled tweens and animations stand still, and the level resumes exactly
// where it stopped. Panels keep moving, as their animations run on unscaled time.
//
//   PlayFreeze::Hold(world(), this);      // the first holder stops the time
//   PlayFreeze::Release(world(), this);   // the last one gives back the time scale it found
//
// Holders are counted by identity, so a holder that holds twice or releases what it never held
// changes nothing.
namespace eng {
class World;
}

namespace cub {

class PlayFreeze {
 public:
  static void Hold(eng::World& w, const void* holder);
  static void Release(eng::World& w, const void* holder);
  /// True while anyone holds the world's time.
  static bool Held(const eng::World& w);
};

}  // namespace cub
