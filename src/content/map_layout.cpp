#include "content/map_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "map/waypoint_path.h"
#include "platform/storage/assets.h"
#include "presentation/camera_size.h"

namespace cub {
namespace {

constexpr float kFirstMarkerY = 0;
constexpr float kBelowFirst = 4.5f;  // map shown below level 1
constexpr float kAboveLast = 5.0f;   // and above the last level
constexpr float kPathClearance = 1.5f;
constexpr float kRiverClearance = 1.3f;

// A small fixed generator: the map looks the same on every run and never draws from the game's
// random source.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
 private:
  std::uint32_t state_;
};

// Points along the path in bands of height, so the distance from a point to the path looks at
// the nearby bands only (the layout stays linear in the number of levels).
class PathBands {
 public:
  PathBands(const std::vector<eng::Vec2>& samples, float bottom) : bottom_(bottom) {
    for (eng::Vec2 s : samples) {
      const std::size_t band = Band(s.y);
      if (band >= bands_.size()) bands_.resize(band + 1);
      bands_[band].push_back(s);
    }
  }
  /// The distance to the path, or `reach` when the path is farther than that.
  float Distance(eng::Vec2 p, float reach) const {
    float best = reach * reach;
    const int lo = int(std::floor((p.y - reach - bottom_) / kBand)), hi = int(std::floor((p.y + reach - bottom_) / kBand));
    for (int b = std::max(lo, 0); b <= hi && b < int(bands_.size()); ++b)
      for (eng::Vec2 s : bands_[std::size_t(b)]) best = std::min(best, (s - p).SqrLength());
    return std::sqrt(best);
  }

 private:
  static constexpr float kBand = 1;
  std::size_t Band(float y) const { return std::size_t(std::max(0.f, std::floor((y - bottom_) / kBand))); }
  float bottom_;
  std::vector<std::vector<eng::Vec2>> bands_;
};

}  // namespace

int CountLevels() {
  int n = 0;
  while (eng::Assets::Find("Levels/" + std::to_string(n + 1))) ++n;
  return n;
}

MapLayout BuildMapLayout(int levels) {
  levels = std::max(levels, 1);
  MapLayout m;
  const float half = CameraSize::kMapWidth / 2;
  // The path swings left and right as it climbs, a little irregularly so it looks walked.
  m.waypoints.push_back({0.6f, kFirstMarkerY - 3.2f});
  for (int i = 0; i < levels; ++i) {
    const float x = kMapPathSwing * std::sin(float(i) * 0.95f + 0.35f) + 0.5f * std::sin(float(i) * 2.3f);
    const eng::Vec2 p{x, kFirstMarkerY + float(i) * kMapMarkerSpacing};
    m.markers.push_back(p);
    m.waypoints.push_back(p);
  }
  const float top = m.markers.back().y + kAboveLast;
  // The path ends at the bear's home above the last level, where the rescued cubs go.
  m.home = m.markers.back() + eng::Vec2{m.markers.back().x > 0 ? -2.2f : 2.2f, 2.4f};
  m.waypoints.push_back(m.home);
  const float bottom = kFirstMarkerY - kBelowFirst;
  m.bounds = {-half, bottom, 2 * half, top - bottom};

  const WaypointPath path(m.waypoints);
  std::vector<eng::Vec2> samples;
  for (float d = 0; d <= path.Length(); d += 0.25f) samples.push_back(path.PointAt(d));

  // Rivers between a level and the next, every few levels; the bridge sits where the path is.
  for (int i = kMapLevelsPerRiver; i < levels; i += kMapLevelsPerRiver) {
    const float y = (m.markers[std::size_t(i - 1)].y + m.markers[std::size_t(i)].y) / 2;
    m.rivers.push_back(y);
    eng::Vec2 crossing = samples.front();
    for (eng::Vec2 s : samples)
      if (std::fabs(s.y - y) < std::fabs(crossing.y - y)) crossing = s;
    m.bridges.push_back({crossing.x, y});
  }
  auto nearRiver = [&](float y, float clearance) {
    return std::any_of(m.rivers.begin(), m.rivers.end(), [&](float r) { return std::fabs(r - y) < clearance; });
  };

  // Hills first (they lie flat under everything), then trees and bushes scattered over a grid
  // of cells, one try per cell, kept off the path and the water.
  Scatter sc(1234u + std::uint32_t(levels));
  for (float y = bottom + 2; y < top; y += 7.5f) {
    const bool left = int((y - bottom) / 7.5f) % 2 == 0;
    const eng::Vec2 at{(left ? -half + 2.2f : half - 2.2f) + sc.Range(-0.6f, 0.6f), y + sc.Range(-1, 1)};
    if (!nearRiver(at.y, 2.2f)) m.props.push_back({"map_hill", at, sc.Range(1.2f, 1.6f), !left});
  }
  std::vector<MapProp> plants;
  const PathBands bands(samples, bottom);
  const float cell = 1.9f;
  for (float y = bottom + 0.6f; y < top - 0.3f; y += cell)
    for (float x = -half + 0.5f; x < half - 0.3f; x += cell) {
      const eng::Vec2 at{x + sc.Range(0, cell * 0.8f), y + sc.Range(0, cell * 0.8f)};
      const float roll = sc.Next();
      if (roll < 0.45f) continue;  // clearings
      if (bands.Distance(at, kPathClearance) < kPathClearance || nearRiver(at.y, kRiverClearance)) continue;
      if ((at - m.home).Length() < 2.2f) continue;
      const char* picture = roll < 0.68f ? "map_tree" : (roll < 0.84f ? "map_pine" : "map_bush");
      plants.push_back({picture, at, sc.Range(1.1f, 1.5f), sc.Next() < 0.5f});
    }
  // Nearer (lower) plants are drawn over the ones behind them.
  std::stable_sort(plants.begin(), plants.end(), [](const MapProp& a, const MapProp& b) { return a.at.y > b.at.y; });
  m.props.insert(m.props.end(), plants.begin(), plants.end());
  return m;
}

}  // namespace cub
