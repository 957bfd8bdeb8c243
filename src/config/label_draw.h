#pragma once
// The A/B draw: a whole number from 0 to 99. It has its own random source, seeded from the
// operating system: the game's seeded source must not move with the arrival time of a download,
// or a seeded level would no longer play the same way on every run.
#include <functional>

namespace cub {

class LabelDraw {
 public:
  /// The next draw, uniform in [0, 99].
  static int Next();
  /// Replaces the source (tests); an empty function returns to the random one.
  static void Override(std::function<int()> source);
};

}  // namespace cub
