// The orthographic camera and where things land on the raster, at the default window and at
// phone-sized screens (the conversions must follow the screen size).
#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"

namespace {

// Checks the orthographic camera by comparing its point conversions with the quads that really
// reach the backend's last frame. Screen points have y up from the lower-left corner while raster
// quads have y down, so the tests flip y by the screen height when they compare the two. The main
// camera test covers which camera a world answers with as tags, activity and existence change. The
// sampling test needs neither world nor camera.
class CameraView : public rtest::RenderFixture {};

struct ScreenCase {
  int width, height;
  float ortho;
  eng::Vec2 cameraPos;
};

class CameraAtScreenSize : public CameraView, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraAtScreenSize, ScreenAndWorldPointsRoundTripAndMatchTheDrawing) {
  const ScreenCase& p = GetParam();
  eng::Screen::SetResolution(p.width, p.height);
  auto& cam = MakeCamera(p.ortho);
  cam.transform().SetPosition({p.cameraPos.x, p.cameraPos.y, -10});
  // The orthographic size is half the view's height in world units: 960 pixels at size 5 give 96
  // pixels per unit.
  float ppu = float(p.height) / (2 * p.ortho);

  // The screen's corners and centre.
  eng::Vec3 lowerLeft = cam.ScreenToWorldPoint({0, 0, 0});
  // For 540 × 960 at size 5, the half width is 270 / 96 = 2.8125 units.
  EXPECT_NEAR(lowerLeft.x, p.cameraPos.x - p.width / 2.f / ppu, 1e-3);
  EXPECT_NEAR(lowerLeft.y, p.cameraPos.y - p.ortho, 1e-3);
  eng::Vec3 centre = cam.ScreenToWorldPoint({p.width / 2.f, p.height / 2.f, 0});
  EXPECT_NEAR(centre.x, p.cameraPos.x, 1e-4);
  EXPECT_NEAR(centre.y, p.cameraPos.y, 1e-4);
  eng::Vec3 upperRight = cam.ScreenToWorldPoint({float(p.width), float(p.height), 0});
  EXPECT_NEAR(upperRight.y - lowerLeft.y, 2 * p.ortho, 1e-3);

  // A world point goes to the screen and back, and a sprite there is drawn at that pixel.
  eng::Vec3 w{p.cameraPos.x + 1.25f, p.cameraPos.y - 2.5f, 0};
  // The offset keeps the probe in view in all four cases (the smallest half width is 2.8125, the
  // smallest half height 3), since an off-screen sprite is not drawn. In the first case it lands
  // at screen (390, 240), which is raster (390, 720).
  eng::Vec3 s = cam.WorldToScreenPoint(w);
  eng::Vec3 back = cam.ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, w.x, 1e-4);
  EXPECT_NEAR(back.y, w.y, 1e-4);
  Sprite("probe", 0, w);
  Frame();
  ASSERT_EQ(backend->lastFrame().size(), 1u);
  const auto& d = std::get<eng::SpriteDraw>(backend->lastFrame().commands()[0]);
  eng::Vec2 c = d.quad.dst.Center();  // raster: y down
  EXPECT_NEAR(c.x, s.x, 0.01);
  EXPECT_NEAR(c.y, p.height - s.y, 0.01);
  // A 4-pixel picture at 100 pixels per unit is 0.04 units across.
  EXPECT_NEAR(d.quad.dst.w, 0.04f * ppu, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraAtScreenSize,
                         ::testing::Values(ScreenCase{540, 960, 5, {0, 0}},
                                           ScreenCase{1080, 2340, 7.7f / 1080 * 2340 * 0.5f, {0, 0}},
                                           ScreenCase{1536, 2048, 6.84f, {0.5f, -3}},
                                           ScreenCase{960, 540, 3, {-2, 4}}),
                         [](const ::testing::TestParamInfo<ScreenCase>& i) {
                           // Test names must be unique within the suite, so two cases may not
                           // share a screen size.
                           return std::to_string(i.param.width) + "x" + std::to_string(i.param.height);
                         });

TEST_F(CameraView, ChildrenOfTheCameraStayOnScreenWhenItMoves) {
  auto& cam = MakeCamera();
  Sprite("hud", 0, {0, 4, 0}, &cam.object());
  Frame();
  // Taken by value, because the next Frame replaces the list this quad lives in.
  eng::Rect before = std::get<eng::SpriteDraw>(backend->lastFrame().commands()[0]).quad.dst;
  cam.transform().SetPosition({3, -7, -10});
  Frame();
  eng::Rect after = std::get<eng::SpriteDraw>(backend->lastFrame().commands()[0]).quad.dst;
  EXPECT_NEAR(before.x, after.x, 1e-3);
  EXPECT_NEAR(before.y, after.y, 1e-3);
}

TEST_F(CameraView, RotationScaleAndFlipReachTheQuad) {
  MakeCamera();
  auto& s = Sprite("turned");
  s.transform().SetLocalRotation(30);  // anticlockwise in the world: clockwise -30 on the raster
  s.transform().SetLocalScale({-2, 1, 1});
  Frame();
  const auto& d = std::get<eng::SpriteDraw>(backend->lastFrame().commands()[0]);
  EXPECT_NEAR(d.quad.angle, -30, 1e-4);
  // The sign of the scale goes into the flip flag and its size into the rectangle, so the width
  // stays positive.
  EXPECT_TRUE(d.quad.flipX);
  EXPECT_FALSE(d.quad.flipY);
  EXPECT_NEAR(d.quad.dst.w, 2 * d.quad.dst.h, 1e-3);
}

TEST_F(CameraView, MainCameraPrefersTheTaggedOne) {
  eng::Object& other = world.CreateObject("Other");
  // Never tagged, so it is the answer only while no tagged camera is usable.
  other.AddComponent<eng::Camera>().depth = -5;
  auto& tagged = MakeCamera();
  EXPECT_EQ(eng::Camera::main(world), &tagged);
  tagged.object().SetActive(false);
  EXPECT_EQ(eng::Camera::main(world), other.GetComponent<eng::Camera>());
  // The answer follows every change that can alter it, though it is remembered between them.
  tagged.object().SetActive(true);
  EXPECT_EQ(eng::Camera::main(world), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(world), other.GetComponent<eng::Camera>());
  tagged.SetEnabled(true);
  tagged.object().SetTag("Untagged");
  EXPECT_EQ(eng::Camera::main(world), other.GetComponent<eng::Camera>());
  tagged.object().SetTag("MainCamera");
  EXPECT_EQ(eng::Camera::main(world), &tagged);
  // A remembered answer belongs to one world: asking the second world must not change what the
  // first one answers.
  eng::World second;
  eng::Object& secondCam = second.CreateObject("Main Camera");
  secondCam.SetTag("MainCamera");
  auto& inSecond = secondCam.AddComponent<eng::Camera>();
  EXPECT_EQ(eng::Camera::main(second), &inSecond);
  EXPECT_EQ(eng::Camera::main(world), &tagged);
  world.Destroy(tagged.object());
  // No tick has run since Destroy, so the destroyed camera must drop out of the answer at once.
  EXPECT_EQ(eng::Camera::main(world), other.GetComponent<eng::Camera>());
}

TEST(PictureSampling, BilinearBetweenTexelsAndBottomIsVZero) {
  eng::PictureLibrary lib;
  eng::Bitmap b(2, 2);
  // Top row red, bottom row blue.
  for (int x = 0; x < 2; ++x) {
    b.At(x, 0)[0] = 255; b.At(x, 0)[3] = 255;
    b.At(x, 1)[2] = 255; b.At(x, 1)[3] = 255;
  }
  auto pic = lib.Add("p", b);
  // The row centres are at v 0.25 and 0.75, so 0.1 lies below the lower one and must stay pure
  // blue. Wrapping round would mix in 30% of the red row and fail the 0.9 limit.
  eng::Color bottom = pic->SampleBilinear(0.5f, 0.1f);
  EXPECT_GT(bottom.b, 0.9f);
  eng::Color top = pic->SampleBilinear(0.5f, 0.9f);
  EXPECT_GT(top.r, 0.9f);
  // Halfway between the two row centres, so each colour counts half.
  eng::Color mid = pic->SampleBilinear(0.5f, 0.5f);
  EXPECT_NEAR(mid.r, 0.5f, 0.01);
  EXPECT_NEAR(mid.b, 0.5f, 0.01);
}

}  // namespace
