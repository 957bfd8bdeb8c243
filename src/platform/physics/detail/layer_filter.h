#pragma once
// The 32×32 layer collision matrix and the Box2D contact filter that applies it. Box2D's own
// category bits are 16 wide, so they are not used: the filter reads the colliders' object
// layers (live) and asks the matrix.
#include <box2d/box2d.h>

#include <array>

#include "platform/core/layers.h"

namespace eng::physics_detail {

class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(layers::kAll); }
  bool Collides(int a, int b) const;
  void Set(int a, int b, bool collide);
  LayerMask Row(int layer) const;

 private:
  std::array<LayerMask, 32> rows_;
};

class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(const LayerMatrix& m) : matrix_(m) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const LayerMatrix& matrix_;
};

}  // namespace eng::physics_detail
