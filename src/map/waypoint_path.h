#pragma once
// A path through waypoints, as the map's walking character follows it: a smooth curve
// (Catmull-Rom, through every waypoint) measured by its length, so a walker moves at an even
// speed. Positions along the path are distances from the first waypoint, in world units.
#include <vector>

#include "platform/core/math.h"

namespace cub {

class WaypointPath {
 public:
  WaypointPath() = default;
  /// Straight segments between waypoints when `curved` is false, else the smooth curve.
  explicit WaypointPath(std::vector<eng::Vec2> waypoints, bool curved = true);

  const std::vector<eng::Vec2>& waypoints() const { return waypoints_; }
  bool curved() const { return curved_; }
  /// Length of the whole path (0 with fewer than two waypoints).
  float Length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
  /// Distance along the path of waypoint i (clamped to the waypoints there are).
  float DistanceOf(int waypoint) const;
  /// The point at a distance along the path (clamped to the ends).
  eng::Vec2 PointAt(float distance) const;
  /// The waypoint nearest to a point (0 for an empty path).
  int NearestWaypoint(eng::Vec2 p) const;

 private:
  // The curve between waypoint i and i + 1 at t in [0, 1].
  eng::Vec2 Segment(int i, float t) const;

  static constexpr int kSamplesPerSegment = 16;
  std::vector<eng::Vec2> waypoints_;
  bool curved_ = true;
  std::vector<eng::Vec2> samples_;   // kSamplesPerSegment per segment, and the last waypoint
  std::vector<float> cumulative_;    // distance of each sample from the start
};

}  // namespace cub
