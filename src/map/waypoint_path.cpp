/*
 * Turns waypoints into a list of sampled points and a parallel list of running distances, both
 * built once in the constructor. A query by distance searches the running distances and
 * interpolates between the two neighbouring samples, so waypoint spacing doesn't affect a walker's
 * speed. Segments have equal sample counts, which makes a waypoint's distance a plain index
 * lookup.
 */
#include "map/waypoint_path.h"

#include <algorithm>

namespace cub {

WaypointPath::WaypointPath(std::vector<eng::Vec2> waypoints, bool curved)
    : waypoints_(std::move(waypoints)), curved_(curved) {
  if (waypoints_.empty()) return;
  const int segments = int(waypoints_.size()) - 1;
  // Each segment gives t = 0, 1/16 .. 15/16; its end is the next segment's first sample. Three
  // waypoints give 2 * 16 + 1 = 33 samples, with waypoint 1 at index 16.
  for (int i = 0; i < segments; ++i)
    for (int s = 0; s < kSamplesPerSegment; ++s) samples_.push_back(Segment(i, float(s) / kSamplesPerSegment));
  samples_.push_back(waypoints_.back());
  cumulative_.reserve(samples_.size());
  float total = 0;
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    if (i > 0) total += (samples_[i] - samples_[i - 1]).Length();
    cumulative_.push_back(total);
  }
}

eng::Vec2 WaypointPath::Segment(int i, float t) const {
  const int last = int(waypoints_.size()) - 1;
  const eng::Vec2 p1 = waypoints_[std::size_t(i)];
  const eng::Vec2 p2 = waypoints_[std::size_t(std::min(i + 1, last))];
  if (!curved_) return eng::Vec2::Lerp(p1, p2, t);
  // The end points repeat themselves as their outer neighbours, so the curve starts and ends
  // on the first and last waypoint.
  const eng::Vec2 p0 = waypoints_[std::size_t(std::max(i - 1, 0))];
  const eng::Vec2 p3 = waypoints_[std::size_t(std::min(i + 2, last))];
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

float WaypointPath::DistanceOf(int waypoint) const {
  if (cumulative_.empty()) return 0;
  const int last = int(waypoints_.size()) - 1;
  const std::size_t sample = std::size_t(std::clamp(waypoint, 0, last)) * kSamplesPerSegment;
  return cumulative_[std::min(sample, cumulative_.size() - 1)];
}

eng::Vec2 WaypointPath::PointAt(float distance) const {
  if (samples_.empty()) return {};
  if (distance <= 0) return samples_.front();
  if (distance >= Length()) return samples_.back();
  // Finds the first sample beyond the distance. The returns above leave a distance strictly inside
  // the path, so i - 1 is valid. With running distances 0, 2, 5 and distance 3, i is 2 and t is
  // 1/3.
  const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
  const std::size_t i = std::size_t(it - cumulative_.begin());  // 1 .. size-1
  const float span = cumulative_[i] - cumulative_[i - 1];
  const float t = span > 0 ? (distance - cumulative_[i - 1]) / span : 0;
  return eng::Vec2::Lerp(samples_[i - 1], samples_[i], t);
}

int WaypointPath::NearestWaypoint(eng::Vec2 p) const {
  int best = 0;
  float bestDist = -1;
  for (std::size_t i = 0; i < waypoints_.size(); ++i) {
    const float d = (waypoints_[i] - p).SqrLength();
    // A negative bestDist means no waypoint was measured yet; on a tie the lower index stays.
    if (bestDist < 0 || d < bestDist) { bestDist = d; best = int(i); }
  }
  return best;
}

}  // namespace cub
