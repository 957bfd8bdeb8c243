/*
 * Answers whether two layers collide from one bit mask per layer and gives Box2D's contact filter
 * that answer for two fixtures, with a layer outside 0 to 31 colliding with nothing.
 */
#include "platform/physics/detail/layer_filter.h"

#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/detail/slots.h"

namespace eng::physics_detail {
namespace {
bool Valid(int layer) { return layer >= 0 && layer < 32; }
}  // namespace

bool LayerMatrix::Collides(int a, int b) const {
  return Valid(a) && Valid(b) && (rows_[std::size_t(a)] & Layers::Mask(b)) != 0;
}

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return;
  // Both rows are written so that the order of the arguments never matters: Set(2, 5, false)
  // clears 5 in row 2 and 2 in row 5.
  auto set = [collide](LayerMask& row, int bit) { row = collide ? (row | Layers::Mask(bit)) : (row & ~Layers::Mask(bit)); };
  set(rows_[std::size_t(a)], b);
  set(rows_[std::size_t(b)], a);
}

LayerMask LayerMatrix::Row(int layer) const { return Valid(layer) ? rows_[std::size_t(layer)] : 0; }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderSlot* sa = SlotOf(a);
  const ColliderSlot* sb = SlotOf(b);
  if (!sa || !sb) return false;
  return matrix_.Collides(sa->collider->object().layer(), sb->collider->object().layer());
}

}  // namespace eng::physics_detail
