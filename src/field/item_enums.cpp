/*
 * Turns bubble enumerators into their names and back by a linear scan of one constant table per
 * enumeration, so the two directions share every spelling. The public overloads only pick the
 * table for their type. The kinds table reads its fields through these names and builds picture
 * names from the colours, so changing a spelling here affects both.
 */
#include "field/item_enums.h"

#include <array>
#include <utility>

namespace cub {
namespace {

// The row count is part of the type. A count above the rows listed would leave value-initialised
// entries with empty names, and an empty text would then match one of them.
template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<ItemColor, 8> kColorNames{{
    {ItemColor::BLUE, "BLUE"},
    {ItemColor::GREEN, "GREEN"},
    {ItemColor::RED, "RED"},
    {ItemColor::VIOLET, "VIOLET"},
    {ItemColor::YELLOW, "YELLOW"},
    {ItemColor::ORANGE, "ORANGE"},
    {ItemColor::random, "random"},
    {ItemColor::Unbreakable, "Unbreakable"},
}};
constexpr NameTable<ItemTypes, 5> kTypeNames{{
    {ItemTypes::Simple, "Simple"},
    {ItemTypes::Rotation, "Rotation"},
    {ItemTypes::Cub, "Cub"},
    {ItemTypes::Extra, "Extra"},
    {ItemTypes::Breakable, "Breakable"},
}};
constexpr NameTable<Powerups, 5> kPowerupNames{{
    {Powerups::NONE, "NONE"},
    {Powerups::FIRE, "FIRE"},
    {Powerups::GROW, "GROW"},
    {Powerups::WATER, "WATER"},
    {Powerups::TRIPLE, "TRIPLE"},
}};
constexpr NameTable<ApplyingPrefabTypes, 3> kApplyingNames{{
    {ApplyingPrefabTypes::Replace, "Replace"},
    {ApplyingPrefabTypes::Apply, "Apply"},
    {ApplyingPrefabTypes::Behind, "Behind"},
}};

template <class E, std::size_t N>
std::string NameOf(const NameTable<E, N>& table, E value) {
  for (const auto& [v, name] : table)
    if (v == value) return std::string(name);
  // A value without a row still gives printable text: ItemColor{} becomes "0". The way back does
  // not accept it, since ItemColorFromName("0") is nullopt.
  return std::to_string(static_cast<std::int32_t>(value));
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& [v, n] : table)
    if (n == name) return v;
  return std::nullopt;
}

}  // namespace

std::string ToString(ItemColor value) { return NameOf(kColorNames, value); }
std::string ToString(ItemTypes value) { return NameOf(kTypeNames, value); }
std::string ToString(Powerups value) { return NameOf(kPowerupNames, value); }
std::string ToString(ApplyingPrefabTypes value) { return NameOf(kApplyingNames, value); }

std::optional<ItemColor> ItemColorFromName(std::string_view name) {
  return ValueOf(kColorNames, name);
}
std::optional<ItemTypes> ItemTypesFromName(std::string_view name) {
  return ValueOf(kTypeNames, name);
}
std::optional<Powerups> PowerupsFromName(std::string_view name) {
  return ValueOf(kPowerupNames, name);
}
std::optional<ApplyingPrefabTypes> ApplyingPrefabTypesFromName(std::string_view name) {
  return ValueOf(kApplyingNames, name);
}

}  // namespace cub
