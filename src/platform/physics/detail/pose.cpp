#include "platform/physics/detail/pose.h"

#include "platform/core/transform.h"

namespace eng::physics_detail {

// Same arithmetic as Transform::TransformPoint, rotation() and lossyScale(), in one walk. Levels
// without rotation (most of them) skip the trigonometry: the step walks every static collider.
WorldPlacement PlacementOf(const Transform& t) {
  Vec3 p{};
  float rotation = 0;
  Vec2 scale{1, 1};
  for (const Transform* c = &t; c; c = c->parent()) {
    const Vec3 ls = c->localScale();
    const float rot = c->localRotation();
    Vec2 r{p.x * ls.x, p.y * ls.y};
    if (rot != 0) r = mathf::Rotate(r, rot);
    p = Vec3{r.x, r.y, p.z * ls.z} + c->localPosition();
    rotation += rot;
    scale = {scale.x * ls.x, scale.y * ls.y};
  }
  return {{{p.x, p.y}, rotation}, p.z, scale};
}

}  // namespace eng::physics_detail
