/*
 * Recolours a bubble through its Ball component and removes one that has dropped out of the field,
 * taking looks from the plain kinds and random colours from the running grid or, without one, the
 * level's colours.
 */
#include "field/color_manager.h"

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/kinds_table.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace cub {
namespace {
ItemColor RandomLevelColor() {
  if (auto* grid = creatorBall::Instance()) return grid->GetRandomColor();
  return DrawColor(LevelData::colorsDict).value_or(ItemColor::BLUE);
}
}  // namespace

void ColorManager::SetColor(ItemColor c) {
  eng::Log::Debug("Replace color {}", ToString(c));
  // Stored before the checks, so BallType changes even when the Ball or a plain kind is missing.
  BallType = c;
  Ball* b = object().GetComponent<Ball>();
  const ItemKind* k = LevelEditorBase::FindSimple(c);
  if (!b || !k) return;
  b->SetItemKind(*k);
  b->originalColor = k->color;
}

void ColorManager::ChangeRandomColor() {
  Ball* b = object().GetComponent<Ball>();
  if (!b) return;
  b->DestroyPrefabs();
  if (const ItemKind* k = LevelEditorBase::FindSimple(RandomLevelColor())) b->SetItemKind(*k);
}

void ColorManager::Update() {
  // A bubble that still has a parent stays, however low it is.
  if (object().parent() || transform().position().y > kLostHeight) return;
  world().Destroy(object());
}

}  // namespace cub
