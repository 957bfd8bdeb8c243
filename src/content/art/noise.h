#pragma once
// Deterministic noise for textures (stone grain, fur, grass): integer hashing, no random state.
#include <cstdint>

#include "platform/core/math.h"

namespace cub::art {

/// A well-mixed 32-bit hash of a value and a seed.
std::uint32_t Hash(std::uint32_t x, std::uint32_t seed);
/// Hash of a lattice point as a float in [0, 1).
float Hash01(int x, int y, std::uint32_t seed);
/// Smooth value noise in [0, 1] with features about one unit apart. A period > 0 makes it wrap
/// every `period` units (for tiles).
float ValueNoise(eng::Vec2 p, std::uint32_t seed, int period = 0);
/// Sum of `octaves` noise layers, each twice as fine and half as strong; in [0, 1].
float Fbm(eng::Vec2 p, std::uint32_t seed, int octaves, int period = 0);

/// A tiny fixed-seed generator for scattering details (sparkles, speckles) the same way every run.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  /// Next value in [0, 1).
  float Next();
  /// Next value in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint32_t state_;
};

}  // namespace cub::art
