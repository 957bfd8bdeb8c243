#pragma once
// An axis-aligned box in its object's space (turning with the object).
#include "platform/physics/collider2d.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in local units before scale. Default (1, 1).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  LocalShape localShape() const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace eng
