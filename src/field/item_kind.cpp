/*
 * Builds kinds and looks up, by table index, what a shell becomes.
 */
#include "field/item_kind.h"

#include <utility>

#include "field/kinds_table.h"

namespace cub {

ItemKind::ItemKind(std::string sprite_, ItemColor color_, ItemTypes itemType_)
    : sprite(std::move(sprite_)), color(color_), itemType(itemType_) {}

const ItemKind* ItemKind::GetNextBallAfterDestroy() const {
  // Zero has to stop here, because At(0) returns the empty cell's entry.
  if (appearBallAfterDestroyNum <= 0) return nullptr;
  return LevelEditorBase::At(appearBallAfterDestroyNum);
}

}  // namespace cub
