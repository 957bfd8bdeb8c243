#pragma once
// The kind of a bubble: what it looks like, which colour it matches as, its type and what is
// drawn with it. Kinds live in the kinds table (kinds_table.h); bubbles point at an entry and
// never change it.
#include <cstdint>
#include <string>

#include "field/item_enums.h"

namespace cub {

struct ItemKind {
  std::string sprite;  // picture name in the art library ("ball_blue"); empty for entry 0
  ItemColor color{};   // colour used for matching and colour look-ups
  ItemTypes itemType = ItemTypes::Simple;
  Powerups powerUp = Powerups::NONE;  // the power-up of an Extra kind, NONE otherwise
  std::string prefab;                 // template made a child of the bubble; empty: none
  ApplyingPrefabTypes applyingPrefab = ApplyingPrefabTypes::Replace;
  std::string onDestroyEffect;  // template made where the bubble leaves this kind; empty: none
  std::int32_t appearBallAfterDestroyNum = 0;  // table index a Breakable opens into; 0: none
  std::int32_t score = 10;                     // points for destroying a bubble of this kind

  /// Highest score a kind may give (the kinds table refuses more).
  static constexpr std::int32_t kMaxScore = 500;

  ItemKind() = default;
  /// A kind with a picture, colour and type; score 10, nothing attached.
  ItemKind(std::string sprite, ItemColor color, ItemTypes itemType);

  /// The entry of the current kinds table that a Breakable opens into, or nullptr when
  /// appearBallAfterDestroyNum is 0 or outside the table.
  const ItemKind* GetNextBallAfterDestroy() const;
};

}  // namespace cub
