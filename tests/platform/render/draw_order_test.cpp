// Draw order: sorting layer, then order, then depth, then creation; sorting groups sort their
// subtree as one item; world canvases sort among sprites; screen canvases come last.
#include <gtest/gtest.h>

#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/ui_factory.h"
#include "render_fixture.h"

namespace {
using Strings = std::vector<std::string>;

// Builds small scenes and compares the order in which their pictures reach the backend, by name.
// Each key is tested against the ones below it: creation order or order values are chosen so that
// ignoring the stronger key would give another list. DrawOrder stands for a fresh frame, so a test
// can change a field and ask again without calling Frame first.
class Sorting : public rtest::RenderFixture {};

TEST_F(Sorting, OrderBeatsCreationAndLayerBeatsOrder) {
  MakeCamera();
  Sprite("front", 5);
  Sprite("back", -3);
  Sprite("middle", 0);
  auto& onBackLayer = Sprite("backLayerHighOrder", 1000);
  onBackLayer.SetSortingLayer("Background");
  auto& ui = Sprite("uiLayerLowOrder", -1000);
  ui.SetSortingLayer("UI");
  // Orders are compared only inside a layer: 1000 on "Background" still comes before -3, and -1000
  // on "UI" still comes last.
  EXPECT_EQ(DrawOrder(), (Strings{"backLayerHighOrder", "back", "middle", "front", "uiLayerLowOrder"}));
}

TEST_F(Sorting, EqualOrdersFallBackToDepthThenCreation) {
  MakeCamera();
  // Created first but drawn last: the larger z is farther away and goes first, and only the two at
  // z 0 fall back to creation.
  Sprite("near", 0, {0, 0, -1});
  Sprite("far", 0, {0, 0, 2});
  Sprite("firstAtZero", 0, {0, 0, 0});
  Sprite("secondAtZero", 0, {0, 0, 0});
  EXPECT_EQ(DrawOrder(), (Strings{"far", "firstAtZero", "secondAtZero", "near"}));
}

TEST_F(Sorting, ChangingOrderAtRunTimeReordersNextFrame) {
  MakeCamera();
  auto& a = Sprite("a", 1);
  Sprite("b", 2);
  EXPECT_EQ(DrawOrder(), (Strings{"a", "b"}));
  // A plain field write that notifies nobody, so the order has to be read again for the next
  // frame.
  a.sortingOrder = 3;  // the launcher's swap exchanges orders like this
  EXPECT_EQ(DrawOrder(), (Strings{"b", "a"}));
}

TEST_F(Sorting, SortingGroupDrawsItsSubtreeAsOneItem) {
  MakeCamera();
  eng::Object& cub = world.CreateObject("cub");
  auto& group = cub.AddComponent<eng::SortingGroup>();
  // Places the whole subtree between 0 and 2. The children's 100 and -100 count only against each
  // other; without the group "parachute" would cover "front" and "shadow" would go under "behind".
  group.sortingOrder = 1;
  Sprite("parachute", 100, {}, &cub);  // high inside the group, still below "front"
  Sprite("shadow", -100, {}, &cub);
  Sprite("front", 2);
  Sprite("behind", 0);
  EXPECT_EQ(DrawOrder(), (Strings{"behind", "shadow", "parachute", "front"}));
}

TEST_F(Sorting, HiddenDisabledInactiveAndCulledAreNotDrawn) {
  auto& cam = MakeCamera();
  Sprite("shown");
  Sprite("invisible").visible = false;
  Sprite("disabled").SetEnabled(false);
  Sprite("inactive").object().SetActive(false);
  auto& culled = Sprite("otherLayer");
  culled.object().SetLayer(9);
  // Clears only the bit of layer 9, so the other sprites are still seen by this camera.
  cam.cullingMask = ~eng::Layers::Mask(9);
  Sprite("offscreen", 0, {100, 0, 0});
  EXPECT_EQ(DrawOrder(), (Strings{"shown"}));
}

TEST_F(Sorting, WorldCanvasSortsAmongSpritesAndScreenCanvasesComeLast) {
  MakeCamera();
  Sprite("spriteBelow", -1);
  Sprite("spriteAbove", 1);
  auto& world_canvas = eng::ui::MakeCanvas(world, "WorldCanvas", {0, 0}, eng::RenderMode::WorldSpace);
  // Canvas units are pixel-like; at 0.01 the 500 × 500 canvas is 5 × 5 world units.
  world_canvas.object().transform().SetLocalScale({0.01f, 0.01f, 1});
  eng::RectOf(world_canvas.object()).SetSizeDelta({500, 500});
  eng::ui::MakeImage(world_canvas.object(), "worldWidget", Picture("worldWidget"));
  auto& top = eng::ui::MakeCanvas(world, "Top");
  // Created before "Low" yet drawn after it: screen canvases go by order first, and widgets inside
  // one canvas by sibling order.
  top.sortingOrder = 5;
  eng::ui::MakeImage(top.object(), "topWidget", Picture("topWidget"));
  auto& low = eng::ui::MakeCanvas(world, "Low");
  eng::ui::MakeImage(low.object(), "lowWidget", Picture("lowWidget"));
  eng::ui::MakeImage(low.object(), "lowWidgetLaterSibling", Picture("lowWidgetLaterSibling"));
  EXPECT_EQ(DrawOrder(), (Strings{"spriteBelow", "worldWidget", "spriteAbove", "lowWidget", "lowWidgetLaterSibling",
                                  "topWidget"}));
}

TEST_F(Sorting, CanvasGroupAlphaFadesItsWidgets) {
  auto& c = eng::ui::MakeCanvas(world, "Canvas");
  auto& group = c.object().AddComponent<eng::CanvasGroup>();
  group.alpha = 0.5f;
  auto& img = eng::ui::MakeImage(c.object(), "w", Picture("w"));
  img.color.a = 0.5f;
  Frame();
  ASSERT_EQ(backend->lastFrame().size(), 1u);
  // The group's alpha multiplies the widget's own: 0.5 × 0.5.
  EXPECT_FLOAT_EQ(std::get<eng::SpriteDraw>(backend->lastFrame().commands()[0]).color.a, 0.25f);
  group.alpha = 0;
  // At zero the widget gives no draw command at all, rather than a transparent one.
  EXPECT_TRUE(DrawOrder().empty());
}

}  // namespace
