#pragma once
// The four enumerations that describe a bubble: the colour it matches as, its type, the power-up
// it carries and how its kind's attached object combines with its picture. The values are the
// ones level texts, the kinds table and stored data rely on: never renumber them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cub {

/// Matching colour of a bubble. There is no value 0; `random` and `Unbreakable` are never a
/// colour of the level or a colour in play.
enum class ItemColor : std::int32_t {
  BLUE = 1,
  GREEN = 2,
  RED = 3,
  VIOLET = 4,
  YELLOW = 5,
  ORANGE = 6,
  random = 7,       // takes a colour of the level when the bubble is made or a shell opens
  Unbreakable = 8,  // survives ordinary destruction
};

/// Type of bubble; only Simple and Cub kinds give a level its colours.
enum class ItemTypes : std::int32_t { Simple = 0, Rotation = 1, Cub = 2, Extra = 3, Breakable = 4 };

/// Power-up of an Extra kind; lamp flags are indexed by value - 1.
enum class Powerups : std::int32_t { NONE = 0, FIRE = 1, GROW = 2, WATER = 3, TRIPLE = 4 };

/// How a kind's attached object combines with the bubble's own picture.
enum class ApplyingPrefabTypes : std::int32_t { Replace = 0, Apply = 1, Behind = 2 };

/// True for the six colours a level can be played in (BLUE to ORANGE).
constexpr bool IsPlainColor(ItemColor c) {
  return c >= ItemColor::BLUE && c <= ItemColor::ORANGE;
}

/// The enumerator's name ("BLUE", "random"); a value without a name prints as its number.
std::string ToString(ItemColor value);
std::string ToString(ItemTypes value);
std::string ToString(Powerups value);
std::string ToString(ApplyingPrefabTypes value);

/// The enumerator with exactly this name (case-sensitive), or nullopt.
std::optional<ItemColor> ItemColorFromName(std::string_view name);
std::optional<ItemTypes> ItemTypesFromName(std::string_view name);
std::optional<Powerups> PowerupsFromName(std::string_view name);
std::optional<ApplyingPrefabTypes> ApplyingPrefabTypesFromName(std::string_view name);

}  // namespace cub
