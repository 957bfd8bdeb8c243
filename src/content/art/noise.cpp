/*
 * Turns integers into repeatable pseudo-random floats and builds smooth textures from them.
 * ValueNoise blends hashed lattice corners and Fbm layers it, while Scatter feeds its own stepped
 * state through the same Hash, so its results depend on call order.
 */
#include "content/art/noise.h"

#include <cmath>

namespace cub::art {

std::uint32_t Hash(std::uint32_t x, std::uint32_t seed) {
  x ^= seed * 0x9E3779B9u;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

float Hash01(int x, int y, std::uint32_t seed) {
  std::uint32_t h = Hash(std::uint32_t(x) * 0x27D4EB2Du ^ Hash(std::uint32_t(y), seed), seed);
  // Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
  return float(h >> 8) / float(1u << 24);
}

float ValueNoise(eng::Vec2 p, std::uint32_t seed, int period) {
  float fx = std::floor(p.x), fy = std::floor(p.y);
  int ix = int(fx), iy = int(fy);
  float tx = p.x - fx, ty = p.y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // The second modulo handles negative cells: with period 8, -1 becomes 7.
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  float a = Hash01(wrap(ix), wrap(iy), seed), b = Hash01(wrap(ix + 1), wrap(iy), seed);
  float c = Hash01(wrap(ix), wrap(iy + 1), seed), d = Hash01(wrap(ix + 1), wrap(iy + 1), seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

float Fbm(eng::Vec2 p, std::uint32_t seed, int octaves, int period) {
  float sum = 0, weight = 0, amp = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(p, seed + std::uint32_t(i) * 101u, period) * amp;
    weight += amp;
    amp *= 0.5f;
    p = p * 2.f;
    // p has doubled, so the period must too, or finer layers would wrap at the wrong place.
    if (period > 0) period *= 2;
  }
  return sum / weight;
}

float Scatter::Next() {
  state_ = state_ * 1664525u + 1013904223u;
  return float(Hash(state_, 0x5EEDu) >> 8) / float(1u << 24);
}

}  // namespace cub::art
