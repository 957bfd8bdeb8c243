/*
 * Advances a distance along the path each frame and puts the object at the matching point, keeping
 * its z. WalkTo only records the target and callback; Update does the moving.
 */
#include "map/waypoints_mover.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace cub {

void WaypointsMover::PlaceAt(float distance) {
  walking_ = false;
  onArrival_ = nullptr;
  distance_ = distance;
  MoveObject();
}

bool WaypointsMover::WalkTo(float distance, std::function<void()> onArrival) {
  if (walking_) return false;
  walking_ = true;
  target_ = distance;
  onArrival_ = std::move(onArrival);
  return true;
}

void WaypointsMover::Update() {
  if (!walking_) return;
  const float step = Speed * world().time().DeltaTime();
  const float left = target_ - distance_;
  if (std::fabs(left) <= step) {
    distance_ = target_;
    walking_ = false;
    MoveObject();
    // The walk is already over and the member cleared before the call, so done() may start the
    // next walk without its new callback being lost.
    if (auto done = std::move(onArrival_)) {
      onArrival_ = nullptr;
      done();
    }
    return;
  }
  distance_ += left > 0 ? step : -step;
  MoveObject();
}

void WaypointsMover::MoveObject() {
  const eng::Vec2 p = Path.PointAt(distance_);
  const float z = transform().position().z;
  transform().SetPosition({p.x, p.y, z});
}

}  // namespace cub
