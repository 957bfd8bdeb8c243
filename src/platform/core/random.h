#pragma once
// The game's one seedable random source. Integer ranges exclude the upper end (equal ends give
// that value); float ranges include both ends; Value() is in [0, 1].
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  /// Reseeds the process-wide source; a headless run calls this once with --seed.
  static void Seed(std::uint64_t seed);
  /// The seed last given to Seed (a fixed one before that): what a run's other repeatable
  /// sources (particle scatter) derive their own seeds from.
  static std::uint64_t CurrentSeed();
  /// Integer in [min, max), or min when max <= min.
  static int Range(int min, int max);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float Value();
  /// The underlying engine, for shuffles.
  static std::mt19937_64& Engine();
};

}  // namespace eng
