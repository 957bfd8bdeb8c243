#include "platform/core/random.h"

#include <algorithm>

namespace eng {
namespace {
constexpr std::uint64_t kDefaultSeed = 20260101u;
std::mt19937_64& Source() { static std::mt19937_64 e{kDefaultSeed}; return e; }
std::uint64_t& LastSeed() { static std::uint64_t s = kDefaultSeed; return s; }
// Derives floats from raw bits so results are the same with every standard library.
double Unit53(std::mt19937_64& e) { return double(e() >> 11) * (1.0 / 9007199254740992.0); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
  LastSeed() = seed;
  Source().seed(seed);
}
std::uint64_t Random::CurrentSeed() { return LastSeed(); }
std::mt19937_64& Random::Engine() { return Source(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  auto span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
  return int(std::int64_t(min) + std::int64_t(Source()() % span));
}

float Random::Range(float min, float max) {
  // Unit53 is in [0, 1); scale by the next value above 1 so that max itself can come out.
  double u = std::min(1.0, Unit53(Source()) * (1.0 + 1.0 / 9007199254740992.0));
  return float(min + (double(max) - min) * u);
}

float Random::Value() { return Range(0.f, 1.f); }

}  // namespace eng
