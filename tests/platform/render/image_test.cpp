// Images: native size, filled gauges (the lamp's charge), sliced panels, aspect.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/rect_transform.h"
#include "platform/render/ui_factory.h"
#include "render_fixture.h"

namespace {

// Checks the geometry that images send to the backend: quads for simple, straight-filled and
// sliced images, triangle meshes for radial fills and masks. Gauge puts one image of a known size
// in the lower-left corner of a 540 × 960 screen canvas, so the expected rectangles can be worked
// out by hand. Meshes are judged by their total area, which does not depend on how the shape is
// cut into triangles as long as they do not overlap.
class Images : public rtest::RenderFixture {
 protected:
  eng::Image& Gauge(eng::PictureRef pic, eng::Vec2 size = {200, 100}) {
    auto& c = eng::ui::MakeCanvas(world, "C");
    auto& img = eng::ui::MakeImage(c.object(), "fill", std::move(pic));
    eng::ui::Place(img, {0, 0}, {0, 0}, size);
    return img;
  }
  // Draws a new frame, then returns a reference into it, so a result must be read before the next
  // Frame or Only call. An empty list makes at() throw instead of reading past the end.
  const eng::SpriteDraw& Only() {
    Frame();
    EXPECT_EQ(backend->lastFrame().size(), 1u);
    return std::get<eng::SpriteDraw>(backend->lastFrame().commands().at(0));
  }
};

TEST_F(Images, NativeSizeIsPixelsAtOneHundredPerUnit) {
  eng::PictureDef def;
  def.pixelsPerUnit = 200;
  auto pic = pictures.Add("big", eng::Bitmap(64, 32), def);
  auto& c = eng::ui::MakeCanvas(world, "C");
  auto& img = eng::ui::MakeImage(c.object(), "i", pic);
  // 64 pixels at 200 per unit are 0.32 units, and at 100 canvas units each that makes 32; the
  // height gives 16 the same way.
  EXPECT_EQ(eng::RectOf(img.object()).size(), (eng::Vec2{32, 16}));
}

TEST_F(Images, HorizontalAndVerticalFillCropPictureAndRectangle) {
  auto& img = Gauge(Picture("bar", eng::Color::White(), 8));
  img.type = eng::ImageType::Filled;
  img.fillAmount = 0.25f;
  const auto& h = Only();
  // A quarter of 200 is 50, and the source is cut by the same share (2 of 8 pixels), so the
  // picture is cropped and not squeezed.
  EXPECT_NEAR(h.quad.dst.w, 50, 1e-3);
  EXPECT_NEAR(h.quad.dst.x, 0, 1e-3);
  EXPECT_NEAR(h.src.w, 2, 1e-4);
  img.fillOrigin = 1;  // from the right
  const auto& r = Only();
  EXPECT_NEAR(r.quad.dst.x, 150, 1e-3);
  // Filling from the right keeps the last 2 of the 8 columns, which start at 6.
  EXPECT_NEAR(r.src.x, 6, 1e-4);
  img.fillMethod = eng::FillMethod::Vertical;
  img.fillOrigin = 0;  // from the bottom: the lower texture rows
  const auto& v = Only();
  EXPECT_NEAR(v.quad.dst.h, 25, 1e-3);
  EXPECT_NEAR(v.quad.dst.y, 960 - 25, 1e-3);
  EXPECT_NEAR(v.src.y, 6, 1e-4);
  img.fillAmount = 0;
  Frame();
  EXPECT_EQ(backend->lastFrame().size(), 0u);
}

TEST_F(Images, RadialFillCoversTheSweptArea) {
  auto& img = Gauge(Picture("dial", eng::Color::White(), 8), {100, 100});
  img.type = eng::ImageType::Filled;
  img.fillMethod = eng::FillMethod::Radial360;
  auto area = [&] {
    Frame();
    const auto& m = std::get<eng::MeshDraw>(backend->lastFrame().commands().at(0));
    float a = 0;
    for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
      eng::Vec2 p = m.vertices[i].position, q = m.vertices[i + 1].position, r = m.vertices[i + 2].position;
      // Half the cross product of two edges; the absolute value makes the winding irrelevant.
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
  };
  img.fillAmount = 1;
  EXPECT_NEAR(area(), 100 * 100, 1);
  img.fillAmount = 0.5f;
  EXPECT_NEAR(area(), 100 * 100 / 2.f, 1);
  img.fillAmount = 0.125f;  // bottom centre to the lower-left corner, clockwise
  // An eighth of a turn is 45 degrees, a triangle with legs of 50 and 50: area 1250, exactly an
  // eighth of the square.
  EXPECT_NEAR(area(), 100 * 100 / 8.f, 1);
}

TEST_F(Images, SlicedKeepsCornersAndStretchesTheMiddle) {
  eng::PictureDef def;
  def.border = {4, 4, 4, 4};
  auto pic = pictures.Add("panel", eng::Bitmap(16, 16), def);
  auto& img = Gauge(pic, {300, 200});
  img.type = eng::ImageType::Sliced;
  Frame();
  const auto& cmds = backend->lastFrame().commands();
  ASSERT_EQ(cmds.size(), 9u);
  const auto& corner = std::get<eng::SpriteDraw>(cmds[0]);
  EXPECT_NEAR(corner.quad.dst.w, 4, 1e-3);
  EXPECT_NEAR(corner.quad.dst.h, 4, 1e-3);
  // Index 4 of the nine pieces is the centre. The 4-pixel borders keep their size, leaving 300 - 8
  // = 292 on screen and 16 - 8 = 8 in the picture.
  const auto& middle = std::get<eng::SpriteDraw>(cmds[4]);
  EXPECT_NEAR(middle.quad.dst.w, 292, 1e-3);
  EXPECT_NEAR(middle.src.w, 8, 1e-4);
}

TEST_F(Images, PreserveAspectLetterboxes) {
  auto pic = pictures.Add("wide", eng::Bitmap(40, 10));
  auto& img = Gauge(pic, {100, 100});
  img.preserveAspect = true;
  const auto& d = Only();
  EXPECT_NEAR(d.quad.dst.w, 100, 1e-3);
  // The picture is 4 to 1, so the full width of 100 allows a height of 25.
  EXPECT_NEAR(d.quad.dst.h, 25, 1e-3);
}

// Adds up the meshes of the whole list and gives 0 for an empty one, so it also serves where
// nothing is drawn.
float MeshArea(const eng::DrawList& list) {
  float a = 0;
  for (const auto& c : list.commands())
    if (auto* m = std::get_if<eng::MeshDraw>(&c))
      for (std::size_t i = 0; i + 2 < m->vertices.size(); i += 3) {
        eng::Vec2 p = m->vertices[i].position, q = m->vertices[i + 1].position, r = m->vertices[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
      }
  return a;
}

TEST_F(Images, SceneMaskStepOpensAHoleFromCoveredToClear) {
  auto& img = Gauge(nullptr, {540, 960});
  img.color = eng::Color::Black();
  img.material = std::make_shared<eng::Material>("UI/CircleMask");
  const int step = eng::Material::PropertyToID("_Step");
  img.material->SetFloat(step, 0);  // covered
  Frame();
  EXPECT_NEAR(MeshArea(backend->lastFrame()), 540 * 960, 540 * 960 * 0.001);
  // The distance from the centre to a corner, about 550.7: the radius at which the hole clears the
  // whole screen.
  float far = std::sqrt(270.f * 270 + 480.f * 480);
  img.material->SetFloat(step, 7);
  Frame();
  float r = far / 2;
  // Step 7 of 14 gives a radius of about 275.4, slightly more than the half width of 270. The
  // circle therefore spills over both sides, and the subtraction takes off some 770 too much, well
  // within the tolerance of 2592.
  EXPECT_NEAR(MeshArea(backend->lastFrame()), 540 * 960 - 3.14159f * r * r, 540 * 960 * 0.005);
  img.material->SetFloat(step, 14);  // fully visible: nothing drawn
  Frame();
  EXPECT_EQ(MeshArea(backend->lastFrame()), 0);
}

TEST_F(Images, GuideMaskPutsTheSpotlightAtItsCentre) {
  auto& img = Gauge(nullptr, {540, 960});
  img.material = std::make_shared<eng::Material>("UI/GuideMask");
  img.material->SetVector("_Center", {0.25f, 0.75f, 0, 0});
  img.material->SetFloat("_Silder", 50);
  Frame();
  // The hole covers about 7854, far more than the tolerance of about 1037, so a missing hole would
  // fail.
  EXPECT_NEAR(MeshArea(backend->lastFrame()), 540 * 960 - 3.14159f * 2500, 540 * 960 * 0.002);
  // The spotlight's middle is uncovered: no triangle contains it.
  eng::Vec2 centre{135, 960 - 720};
  const auto& m = std::get<eng::MeshDraw>(backend->lastFrame().commands().at(0));
  for (std::size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
    auto side = [&](eng::Vec2 a, eng::Vec2 b) { return (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x); };
    float s1 = side(m.vertices[i].position, m.vertices[i + 1].position);
    float s2 = side(m.vertices[i + 1].position, m.vertices[i + 2].position);
    float s3 = side(m.vertices[i + 2].position, m.vertices[i].position);
    // A point is strictly inside when it lies on the same side of all three edges; both signs are
    // tested because the winding is not fixed.
    EXPECT_FALSE((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0));
  }
}

}  // namespace
