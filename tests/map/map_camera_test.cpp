// The map's camera: the view stays inside the bounds, and a drag keeps gliding after the finger
// lifts, slowing to a stop.
#include <cmath>

#include "map/map_camera.h"
#include "map_fixture.h"

namespace cub::test {
namespace {

struct ClampCase {
  const char* name;
  eng::Vec2 position;
  float size;    // orthographic size
  float aspect;  // width / height
  eng::Vec2 expected;
};

class BoundsClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(BoundsClamp, KeepsTheViewInside) {
  const eng::Rect bounds{-8, -4, 16, 40};  // x -8..8, y -4..36
  const ClampCase& c = GetParam();
  const eng::Vec2 p = MapCamera::ClampToBounds(c.position, c.size, c.aspect, bounds);
  EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BoundsClamp,
    ::testing::Values(ClampCase{"Inside", {1, 10}, 5, 0.5f, {1, 10}},
                      ClampCase{"BelowTheBottom", {0, -20}, 5, 0.5f, {0, 1}},
                      ClampCase{"AboveTheTop", {0, 99}, 5, 0.5f, {0, 31}},
                      ClampCase{"PastTheLeftAndRight", {-9, 10}, 5, 1.0f, {-3, 10}},
                      ClampCase{"ExactlyAsWideAsTheBounds", {3, 10}, 8, 1.0f, {0, 10}},
                      // Larger than the bounds both ways: the upper limits win.
                      ClampCase{"ViewLargerThanTheBounds", {0, 10}, 30, 1.0f, {8 - 30, 36 - 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, DragMovesTheMapWithTheFingerThenGlidesAndStops) {
  LevelsMap& map = MapScene();
  MapCamera& mc = *map.MapCamera;
  eng::Object& cam = mc.Camera->object();
  const float y0 = cam.transform().position().y;
  // Drag the finger down the screen: the map follows it, so the camera climbs.
  eng::Vec2 finger{270, 700};
  eng::Input::PushPointerDown(finger);
  Frames(1);
  for (int i = 0; i < 10; ++i) {
    finger.y -= 24;
    eng::Input::PushPointerMove(finger);
    Frames(1);
  }
  const float ppu = mc.Camera->PixelsPerUnit();
  const float afterDrag = cam.transform().position().y;
  EXPECT_NEAR(afterDrag - y0, 240 / ppu, 0.05f) << "the map moves exactly with the finger";
  eng::Input::PushPointerUp(finger);
  Frames(1);
  // Released: it keeps moving the same way, ever slower, and comes to rest.
  float last = cam.transform().position().y, lastStep = 1e9f;
  int moving = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const float y = cam.transform().position().y;
    const float step = y - last;
    EXPECT_GE(step, 0) << "frame " << i;
    EXPECT_LE(step, lastStep + 1e-5f) << "frame " << i;
    if (step > 1e-4f) ++moving;
    lastStep = step;
    last = y;
  }
  EXPECT_GT(last - afterDrag, 1.0f) << "the released map glides on";
  EXPECT_GT(moving, 5);
  EXPECT_EQ(mc.deltaV, eng::Vec2{}) << "at rest";
  Frames(10);
  EXPECT_EQ(cam.transform().position().y, last);
}

TEST_F(MapTest, AFlingStopsAtTheEndOfTheMap) {
  LevelsMap& map = MapScene();
  MapCamera& mc = *map.MapCamera;
  const eng::Camera& cam = *mc.Camera;
  // Twenty strokes down the screen, each 600 pixels: far more than the whole map (100 levels).
  for (int stroke = 0; stroke < 20; ++stroke) {
    eng::Vec2 finger{270, 820};  // below the goods bar and its buttons
    eng::Input::PushPointerDown(finger);
    Frames(1);
    for (int i = 0; i < 30; ++i) {
      finger.y -= 20;
      eng::Input::PushPointerMove(finger);
      Frames(1);
    }
    eng::Input::PushPointerUp(finger);
    Frames(1);
  }
  Frames(400);
  const eng::Rect view = cam.VisibleWorldRect();
  EXPECT_NEAR(view.y + view.h, mc.Bounds.y + mc.Bounds.h, 1e-3f) << "pinned at the top of the map";
  EXPECT_NEAR(view.x, mc.Bounds.x, 1e-3f);
}

TEST_F(MapTest, AResizedWindowKeepsTheWholeWidthAndTheViewInside) {
  LevelsMap& map = MapScene();
  MapCamera& mc = *map.MapCamera;
  for (auto [w, h] : {std::pair{1080, 2340}, std::pair{900, 900}, std::pair{1280, 720}, std::pair{540, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    eng::Screen::SetResolution(w, h);
    Frames(2);
    const eng::Rect view = mc.Camera->VisibleWorldRect();
    EXPECT_NEAR(view.w, mc.Bounds.w, 1e-3f) << "the map's width fills the screen";
    EXPECT_GE(view.y, mc.Bounds.y - 1e-3f);
    EXPECT_LE(view.y + view.h, mc.Bounds.y + mc.Bounds.h + 1e-3f);
  }
}

}  // namespace
}  // namespace cub::test
