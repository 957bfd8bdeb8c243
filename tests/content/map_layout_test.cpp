// The map's layout for any number of levels: a marker per level climbing the map inside the
// camera's bounds, a river (with its bridge on the path) every six levels, trees kept off the
// path and the markers, the same map on every run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/map_layout.h"
#include "map/waypoint_path.h"

namespace {

class MapLayoutFor : public ::testing::TestWithParam<int> {};

TEST_P(MapLayoutFor, HasEveryLevelInsideItsBoundsAndKeepsThePathClear) {
  const int levels = GetParam();
  const cub::MapLayout m = cub::BuildMapLayout(levels);
  ASSERT_EQ(int(m.markers.size()), levels);
  ASSERT_EQ(m.waypoints.size(), m.markers.size() + 2) << "trailhead, one per marker, the bear's home";
  const eng::Rect b = m.bounds;
  for (int i = 0; i < levels; ++i) {
    const eng::Vec2 p = m.markers[std::size_t(i)];
    EXPECT_EQ(m.waypoints[std::size_t(i + 1)], p) << "marker " << i + 1 << " is waypoint " << i + 1;
    EXPECT_TRUE(b.Contains(p)) << "marker " << i + 1;
    EXPECT_GT(p.x - b.x, 1.5f) << "room for the marker and its stars at the side";
    EXPECT_GT(b.x + b.w - p.x, 1.5f);
    if (i > 0) {
      EXPECT_GT(p.y, m.markers[std::size_t(i - 1)].y);
    }
  }
  EXPECT_GT(m.markers.front().y - b.y, 3.0f) << "the first level is not at the very bottom";
  EXPECT_TRUE(b.Contains(m.home));
  EXPECT_EQ(int(m.rivers.size()), (levels - 1) / cub::kMapLevelsPerRiver);
  ASSERT_EQ(m.bridges.size(), m.rivers.size());
  const cub::WaypointPath path(m.waypoints);
  for (std::size_t r = 0; r < m.rivers.size(); ++r) {
    EXPECT_FLOAT_EQ(m.bridges[r].y, m.rivers[r]);
    // The bridge stands where the path crosses the river.
    float nearest = 1e9f;
    for (float d = 0; d <= path.Length(); d += 0.05f) nearest = std::min(nearest, (path.PointAt(d) - m.bridges[r]).Length());
    EXPECT_LT(nearest, 0.2f) << "river " << r;
  }
  for (const cub::MapProp& prop : m.props) {
    if (prop.picture == "map_hill") continue;  // hills lie flat under everything
    for (eng::Vec2 mk : m.markers) EXPECT_GT((prop.at - mk).Length(), 1.4f) << prop.picture << " on a marker";
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, MapLayoutFor, ::testing::Values(1, 6, 7, 20, 100),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "Levels"; });

TEST(MapLayout, IsTheSameOnEveryRunAndGrowsWithTheLevels) {
  const cub::MapLayout a = cub::BuildMapLayout(20), b = cub::BuildMapLayout(20);
  ASSERT_EQ(a.props.size(), b.props.size());
  for (std::size_t i = 0; i < a.props.size(); ++i) {
    EXPECT_EQ(a.props[i].at, b.props[i].at);
    EXPECT_EQ(a.props[i].picture, b.props[i].picture);
  }
  const cub::MapLayout more = cub::BuildMapLayout(21);
  EXPECT_NEAR(more.bounds.h - a.bounds.h, cub::kMapMarkerSpacing, 1e-4f);
  EXPECT_EQ(cub::BuildMapLayout(0).markers.size(), 1u) << "the ground of a map is laid out even without levels";
}

}  // namespace
