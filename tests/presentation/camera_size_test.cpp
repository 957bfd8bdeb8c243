// Screen fitting: the camera's size per scene and screen, and the safe-area helper.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/headless_driver.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"
#include "presentation/camera_size.h"
#include "presentation/canvas_helper.h"

namespace cub {
namespace {

// Checks the camera size first as a plain calculation, then as a component in a loaded scene, and
// last the anchors and events of CanvasHelper. A size is half the visible height, worked out from
// a width in units and the shape of the screen. Screen and Device hold static state, so the tests
// that change them start from known values. Screen changes come before driver.Step, and results
// are read after it.
TEST(CameraSize, SizesTheCameraForTheSceneAndScreen) {
  // The size is width / w * h * 0.5, with a floor of 6.84 in the game scene. At 540x960 the
  // formula gives 6.844, just over the floor; at 1536x2048 it gives 5.13, so the floor is used.
  // The map fits 15.36 units, and the title scene has no size at all.
  struct { const char* scene; int w, h; float size; bool sized; } cases[] = {
      {"game", 1080, 2340, 7.7f / 1080 * 2340 * 0.5f, true},  // a tall phone: 7.7 across
      {"game", 540, 960, 7.7f / 540 * 960 * 0.5f, true},
      {"game", 1536, 2048, 6.84f, true},                      // a wide tablet: the floor
      {"map", 1080, 1920, 15.36f / 1080 * 1920 * 0.5f, true},
      {"title", 1080, 1920, 0, false},
  };
  for (auto& k : cases) {
    auto size = CameraSize::SizeFor(k.scene, k.w, k.h);
    ASSERT_EQ(size.has_value(), k.sized) << k.scene;
    if (k.sized) {
      EXPECT_FLOAT_EQ(*size, k.size) << k.scene << " " << k.w << "x" << k.h;
    }
  }
}

TEST(CameraSize, AppliesAtCreationInTheActiveScene) {
  eng::ProcessState::ResetAll();
  eng::Screen::SetResolution(1080, 2340);
  // 30 is a marker: loading the game scene must raise it to 60.
  eng::Device::SetTargetFrameRate(30);
  eng::World world;
  eng::Scenes::Register("game", [](eng::World& w) {
    eng::Object& cam = w.CreateObject("Main Camera");
    cam.AddComponent<eng::Camera>();
    cam.AddComponent<CameraSize>();
  });
  // CameraSize has no size for this scene name, so the camera must keep its own 3.
  eng::Scenes::Register("other", [](eng::World& w) {
    eng::Object& cam = w.CreateObject("Main Camera");
    cam.AddComponent<eng::Camera>().orthographicSize = 3;
    cam.AddComponent<CameraSize>();
  });
  eng::HeadlessDriver driver(world);
  world.LoadScene("game");
  driver.Step();
  ASSERT_NE(eng::Camera::main(world), nullptr);
  EXPECT_FLOAT_EQ(eng::Camera::main(world)->orthographicSize, 7.7f / 1080 * 2340 * 0.5f);
  EXPECT_EQ(eng::Device::TargetFrameRate(), 60);
  // The visible width is 7.7 units.
  eng::Rect view = eng::Camera::main(world)->VisibleWorldRect();
  // The view is 2 * 8.342 = 16.683 units high, and 16.683 * 1080 / 2340 = 7.7.
  EXPECT_NEAR(view.w, 7.7f, 1e-3f);

  // Back to the marker, or the 60 left by the game scene would hide whether this scene sets a
  // rate.
  eng::Device::SetTargetFrameRate(30);
  world.LoadScene("other");
  driver.Step();
  EXPECT_FLOAT_EQ(eng::Camera::main(world)->orthographicSize, 3.f);
  EXPECT_EQ(eng::Device::TargetFrameRate(), 30);
  eng::Screen::Reset();
  eng::Device::Reset();
}

class SafeArea : public ::testing::Test {
 protected:
  SafeArea() {
    eng::ProcessState::ResetAll();
    eng::Screen::Reset();
    eng::Screen::SetResolution(1000, 2000);
  }
  ~SafeArea() override {
    eng::Screen::Reset();
    eng::ProcessState::ResetAll();
  }
  // A screen canvas with a helper and, when asked, a "SafeArea" child.
  eng::Object& MakeCanvas(const char* name, bool withSafeArea) {
    eng::Object& c = world.CreateObject(name);
    c.AddComponent<eng::Canvas>();
    eng::RectOf(c);
    if (withSafeArea) {
      eng::Object& safe = world.CreateObject("SafeArea", &c);
      eng::RectOf(safe).Stretch();
    }
    c.AddComponent<CanvasHelper>();
    return c;
  }
  // Works only for a canvas made with withSafeArea, because the child is looked up by name and
  // dereferenced.
  static eng::RectTransform& SafeOf(eng::Object& canvas) {
    return *canvas.transform().Find("SafeArea")->object().GetComponent<eng::RectTransform>();
  }
  // Declared before the driver, which is built from it and destroyed before it.
  eng::World world;
  eng::HeadlessDriver driver{world};
};

TEST_F(SafeArea, AnchorsFollowTheScreensSafeArea) {
  eng::Screen::SetSafeArea({0, 100, 1000, 1800});  // a notch at the top, a bar at the bottom
  eng::Object& a = MakeCanvas("A", true);
  eng::Object& b = MakeCanvas("B", false);
  driver.Step();
  // Anchors are shares of the 1000x2000 screen: 100 / 2000 = 0.05 and (100 + 1800) / 2000 = 0.95.
  EXPECT_FLOAT_EQ(SafeOf(a).anchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(SafeOf(a).anchorMax().y, 0.95f);
  EXPECT_FLOAT_EQ(SafeOf(a).anchorMax().x, 1.f);
  // A canvas without a "SafeArea" child is never changed.
  auto& rb = *b.GetComponent<eng::RectTransform>();
  const eng::Vec2 minB = rb.anchorMin(), maxB = rb.anchorMax();

  // Subscribed after the first step, so only later changes are counted.
  int resolution = 0, orientation = 0;
  CanvasHelper::onResolutionChange.Subscribe([&] { ++resolution; });
  CanvasHelper::onOrientationChange.Subscribe([&] { ++orientation; });
  eng::Screen::SetSafeArea({50, 0, 900, 2000});
  driver.Step();
  EXPECT_FLOAT_EQ(SafeOf(a).anchorMin().x, 0.05f);
  EXPECT_FLOAT_EQ(SafeOf(a).anchorMin().y, 0.f);
  EXPECT_EQ(rb.anchorMin().x, minB.x);
  EXPECT_EQ(rb.anchorMax().y, maxB.y);
  EXPECT_EQ(resolution, 0);

  eng::Screen::SetResolution(2000, 1000);  // turned to landscape
  driver.Step();
  // Two helpers are alive, yet one turn of the screen raises each event once.
  EXPECT_EQ(resolution, 1);
  EXPECT_EQ(orientation, 1);
  EXPECT_TRUE(CanvasHelper::isLandscape);
}

}  // namespace
}  // namespace cub
