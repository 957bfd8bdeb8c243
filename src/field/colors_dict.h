#pragma once
// A colour dictionary: keys 0, 1, 2, ... in order of insertion, each a colour. The level's
// colours (LevelData::colorsDict) and the colours still in play are kept this way, and new
// bubble colours are drawn from them.
#include <cstdint>
#include <map>
#include <optional>

#include "field/item_enums.h"

namespace cub {

using ColorsDict = std::map<std::int32_t, ItemColor>;

/// A colour under a key drawn uniformly from 0 to size - 1 (eng::Random); nullopt when empty.
std::optional<ItemColor> DrawColor(const ColorsDict& dict);
/// Whether some key holds this colour.
bool ContainsColor(const ColorsDict& dict, ItemColor color);
/// Adds the colour under the next key (the current size).
void AppendColor(ColorsDict& dict, ItemColor color);

}  // namespace cub
