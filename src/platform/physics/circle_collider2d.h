#pragma once
// A circle collider; its radius scales with the larger of the object's x and y scale.
#include "platform/physics/collider2d.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in local units before scale. Default 0.5.
  float radius() const { return radius_; }
  void SetRadius(float r);
  LocalShape localShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace eng
