#pragma once
// World pose of a transform in one walk up the parent chain: position, rotation and lossy
// scale. Compared exactly (not approximately) to tell when code has moved an object.
#include "platform/core/math.h"

namespace eng {
class Transform;
}

namespace eng::physics_detail {

struct Pose {
  Vec2 position;
  float rotation = 0;  // degrees
  constexpr bool operator==(const Pose&) const = default;
};

struct WorldPlacement {
  Pose pose;
  float z = 0;
  Vec2 scale{1, 1};
};

WorldPlacement PlacementOf(const Transform& t);

}  // namespace eng::physics_detail
