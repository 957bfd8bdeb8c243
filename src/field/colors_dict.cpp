#include "field/colors_dict.h"

#include <iterator>

#include "platform/core/random.h"

namespace cub {

std::optional<ItemColor> DrawColor(const ColorsDict& dict) {
  if (dict.empty()) return std::nullopt;
  const auto key = std::int32_t(eng::Random::Range(0, int(dict.size())));
  const auto it = dict.find(key);
  // Keys are 0..size-1 when filled through AppendColor; any other map falls back to its order.
  return it != dict.end() ? it->second : std::next(dict.begin(), key)->second;
}

bool ContainsColor(const ColorsDict& dict, ItemColor color) {
  for (const auto& [key, c] : dict)
    if (c == color) return true;
  return false;
}

void AppendColor(ColorsDict& dict, ItemColor color) {
  dict.emplace(std::int32_t(dict.size()), color);
}

}  // namespace cub
