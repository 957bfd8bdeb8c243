/*
 * Draws whole numbers from a replaceable source when one is set, and otherwise from a generator
 * seeded once, on its first use.
 */
#include "config/label_draw.h"

#include <random>

#include "platform/core/process_state.h"

namespace cub {
namespace {
std::function<int()>& Source() {
  static std::function<int()> source;
  return source;
}
const eng::ResetOnNewProcess kReset{"LabelDraw", [] { Source() = nullptr; }};
}  // namespace

int LabelDraw::Next() {
  // An override's value is returned as it comes, with no check against the 0 to 99 range.
  if (Source()) return Source()();
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 99)(engine);
}

void LabelDraw::Override(std::function<int()> source) { Source() = std::move(source); }

}  // namespace cub
