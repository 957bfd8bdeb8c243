#pragma once
// Carries its object along the map's path: from one distance along the path to another, forward
// or backward, at an even speed, then calls back. The map's character wears it.
#include <functional>

#include "map/waypoint_path.h"
#include "platform/core/component.h"

namespace cub {

class WaypointsMover : public eng::Component {
 public:
  WaypointPath Path;
  /// World units per second along the path.
  float Speed = 5;

  /// Puts the object at a distance along the path at once (ends any walk without its callback).
  void PlaceAt(float distance);
  /// Starts a walk to a distance along the path; onArrival runs once there. Refused (false) while
  /// a walk runs.
  bool WalkTo(float distance, std::function<void()> onArrival);
  bool IsWalking() const { return walking_; }
  /// Where the object is along the path.
  float distance() const { return distance_; }
  /// +1 while walking towards the end of the path, -1 towards its start, 0 standing.
  int direction() const { return walking_ ? (target_ > distance_ ? 1 : -1) : 0; }

  void Update() override;

 private:
  void MoveObject();

  float distance_ = 0;
  float target_ = 0;
  bool walking_ = false;
  std::function<void()> onArrival_;
};

}  // namespace cub
