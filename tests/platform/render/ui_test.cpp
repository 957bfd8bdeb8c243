// Widgets and pointer events: clicks need press and release over the same button, the
// topmost widget takes the hit, "pointer over UI" stops taps meant for a widget from reaching
// the field behind it, and rectangles follow their anchors when the screen changes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/button.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "render_fixture.h"

namespace {

// The field's shot trigger: a release not over a widget shoots (as the bubble flight reads it).
struct Field : eng::Component {
  int shots = 0;
  void Update() override {
    if (eng::Input::GetMouseButtonUp(0) && !eng::Input::IsPointerOverUi()) ++shots;
  }
};

class Widgets : public rtest::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCamera();
    canvas = &eng::ui::MakeCanvas(world, "CanvasMenu");
  }
  // A 100 x 60 button whose lower-left corner is at (x, y) screen pixels.
  eng::Button& ButtonAt(const std::string& name, float x, float y, int* clicks) {
    auto& b = eng::ui::MakeButton(canvas->object(), name, Picture(name));
    eng::ui::Place(b, {0, 0}, {x, y}, {100, 60});
    b.onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }
  eng::Canvas* canvas = nullptr;
};

TEST_F(Widgets, ButtonClicksOnlyWhenPressedAndReleasedOverIt) {
  int clicks = 0;
  ButtonAt("Play", 200, 400, &clicks);
  Tap({250, 430});
  EXPECT_EQ(clicks, 1);

  eng::Input::PushPointerDown({250, 430});  // pressed on it, released outside
  Frame();
  eng::Input::PushPointerUp({50, 50});
  Frame();
  EXPECT_EQ(clicks, 1);

  eng::Input::PushPointerDown({50, 50});  // pressed outside, released on it
  Frame();
  eng::Input::PushPointerUp({250, 430});
  Frame();
  EXPECT_EQ(clicks, 1);

  Tap({299, 459});  // the upper-right corner is still inside
  EXPECT_EQ(clicks, 2);
}

TEST_F(Widgets, NonInteractableButtonsAndGroupsDoNotClickButStillCoverTheField) {
  int clicks = 0;
  auto& b = ButtonAt("Buy", 200, 400, &clicks);
  auto& field = world.CreateObject("Field").AddComponent<Field>();
  b.interactable = false;
  Tap({250, 430});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(field.shots, 0);
  b.interactable = true;
  auto& group = canvas->object().AddComponent<eng::CanvasGroup>();
  group.interactable = false;
  Tap({250, 430});
  EXPECT_EQ(clicks, 0);
  group.interactable = true;
  Tap({250, 430});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(field.shots, 0);
}

TEST_F(Widgets, ATapOnAButtonDoesNotReachTheFieldBehindIt) {
  int clicks = 0;
  ButtonAt("Pause", 400, 850, &clicks);
  auto& field = world.CreateObject("Field").AddComponent<Field>();
  Tap({450, 880});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(field.shots, 0);
  Tap({270, 300});
  EXPECT_EQ(field.shots, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, WidgetsThatTakeNoHitsAndHiddenOnesLetTapsThrough) {
  auto& field = world.CreateObject("Field").AddComponent<Field>();
  auto& label = eng::ui::MakeText(canvas->object(), "Label", "Score", 30);  // texts take no hits
  eng::ui::Place(label, {0, 0}, {0, 0}, {540, 960});
  auto& panel = eng::ui::MakeImage(canvas->object(), "Panel", nullptr);
  eng::ui::Place(panel, {0, 0}, {0, 0}, {540, 960});
  panel.object().SetActive(false);
  Tap({270, 300});
  EXPECT_EQ(field.shots, 1);
  panel.object().SetActive(true);
  Tap({270, 300});
  EXPECT_EQ(field.shots, 1);
  canvas->object().AddComponent<eng::CanvasGroup>().blocksRaycasts = false;
  Tap({270, 300});
  EXPECT_EQ(field.shots, 2);
}

TEST_F(Widgets, TheTopmostWidgetTakesTheHit) {
  int under = 0, over = 0, other = 0;
  ButtonAt("Under", 200, 400, &under);
  ButtonAt("Over", 220, 410, &over);  // later sibling: drawn on top
  Tap({260, 440});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  auto& front = eng::ui::MakeCanvas(world, "Front");
  front.sortingOrder = 10;
  auto& b = eng::ui::MakeButton(front.object(), "Dialog", Picture("Dialog"));
  eng::ui::Place(b, {0, 0}, {0, 0}, {540, 960});
  b.onClick.Subscribe([&] { ++other; });
  Tap({260, 440});
  EXPECT_EQ(other, 1);
  EXPECT_EQ(over, 1);
}

TEST_F(Widgets, WorldSpaceCanvasButtonsAreHitThroughTheCamera) {
  int clicks = 0;
  auto& wc = eng::ui::MakeCanvas(world, "WorldCanvas", {0, 0}, eng::RenderMode::WorldSpace);
  wc.transform().SetLocalScale({0.01f, 0.01f, 1});
  wc.transform().SetPosition({2, 1, 0});
  eng::RectOf(wc.object()).SetSizeDelta({400, 400});
  auto& b = eng::ui::MakeButton(wc.object(), "Next", Picture("Next"));
  eng::ui::Place(b, {0.5f, 0.5f}, {0, 0}, {100, 100});  // 1 x 1 world units around (2, 1)
  b.onClick.Subscribe([&] { ++clicks; });
  const eng::Camera* cam = eng::Camera::main(world);
  eng::Vec3 inside = cam->WorldToScreenPoint({2.4f, 1.4f, 0});
  eng::Vec3 outside = cam->WorldToScreenPoint({2.6f, 1.0f, 0});
  Tap({outside.x, outside.y});
  EXPECT_EQ(clicks, 0);
  Tap({inside.x, inside.y});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, AnchoredRectanglesFollowTheScreen) {
  canvas->referenceResolution = {1080, 1920};
  auto& corner = eng::ui::MakeImage(canvas->object(), "Pause", nullptr);
  eng::ui::Place(corner, {1, 1}, {-20, -20}, {100, 100});  // upper-right corner
  auto& fill = eng::ui::MakeImage(canvas->object(), "Mask", nullptr);
  eng::RectOf(fill.object()).Stretch();
  Frame();
  auto quadOf = [&](std::size_t i) { return std::get<eng::SpriteDraw>(backend->lastFrame().commands()[i]).quad.dst; };
  // 540 x 960 is half the reference: a 100-unit widget is 50 pixels, 10 pixels from the corner.
  EXPECT_NEAR(quadOf(0).x, 540 - 10 - 50, 0.01);
  EXPECT_NEAR(quadOf(0).y, 10, 0.01);
  EXPECT_NEAR(quadOf(1).w, 540, 0.01);

  eng::Screen::SetResolution(1080, 2340);  // a taller phone, matched on the width
  Frame();
  EXPECT_NEAR(quadOf(0).x, 1080 - 20 - 100, 0.01);
  EXPECT_NEAR(quadOf(0).y, 20, 0.01);
  EXPECT_NEAR(quadOf(1).w, 1080, 0.01);
  EXPECT_NEAR(quadOf(1).h, 2340, 0.01);
  EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5);
}

TEST_F(Widgets, ReferenceResolutionScalesByTheChosenMatch) {
  canvas->referenceResolution = {1080, 1920};
  struct Case { int w, h; eng::ScreenMatchMode mode; float match, want; };
  for (const Case& c : {Case{540, 960, eng::ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
                        Case{1080, 2340, eng::ScreenMatchMode::MatchWidthOrHeight, 1, 2340.f / 1920},
                        Case{1536, 2048, eng::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1536.f / 1080 * 2048 / 1920)},
                        Case{1080, 2340, eng::ScreenMatchMode::Expand, 0, 1},
                        Case{1536, 2048, eng::ScreenMatchMode::Expand, 0, 2048.f / 1920},
                        Case{1536, 2048, eng::ScreenMatchMode::Shrink, 0, 1536.f / 1080}}) {
    eng::Screen::SetResolution(c.w, c.h);
    canvas->screenMatchMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.want, 1e-4) << c.w << "x" << c.h;
  }
}

TEST_F(Widgets, AnchoredPositionFollowsTweensOfTheTransform) {
  auto& img = eng::ui::MakeImage(canvas->object(), "Star", nullptr);
  eng::ui::Place(img, {0.5f, 0.5f}, {10, 20}, {50, 50});
  auto& rt = eng::RectOf(img.object());
  EXPECT_EQ(rt.anchoredPosition(), (eng::Vec2{10, 20}));
  img.transform().SetLocalPosition({40, 70, 0});  // what a move tween does
  EXPECT_EQ(rt.anchoredPosition(), (eng::Vec2{40, 70}));
  rt.SetAnchors({0, 0}, {0, 0});  // the anchored position stays, so the widget moves
  EXPECT_EQ(rt.anchoredPosition(), (eng::Vec2{40, 70}));
  EXPECT_NEAR(img.transform().localPosition().x, -270 + 40, 1e-4);
}

// Sizes and placements are remembered between frames; each change they depend on shows in the
// next layout: a parent's size, the screen, a new parent, a parent gaining or losing its
// rectangle, and an anchored position set in a frame where nothing else changed.
TEST_F(Widgets, RectanglesFollowEveryChangeTheirPlaceDependsOn) {
  auto& panel = eng::RectOf(world.CreateObject("Panel", &canvas->object()));
  panel.Stretch();
  panel.SetSizeDelta({-40, -40});
  eng::Object& item = world.CreateObject("Item", &panel.object());
  auto& rt = eng::RectOf(item);
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetPivot({1, 1});
  rt.SetSizeDelta({10, 10});
  auto local = [&] {
    Frame();
    return eng::Vec2(item.transform().localPosition());
  };
  EXPECT_EQ(local(), (eng::Vec2{250, 460}));  // the corner of 500 x 920
  EXPECT_EQ(local(), (eng::Vec2{250, 460}));
  panel.SetSizeDelta({-140, -40});
  EXPECT_EQ(local(), (eng::Vec2{200, 460}));
  eng::Screen::SetResolution(640, 960);
  EXPECT_EQ(local(), (eng::Vec2{250, 460}));
  EXPECT_EQ(panel.size(), (eng::Vec2{500, 920}));

  auto& box = eng::RectOf(world.CreateObject("Box", &canvas->object()));
  box.SetSizeDelta({100, 80});
  Frame();
  item.transform().SetParent(&box.transform(), false);
  EXPECT_EQ(local(), (eng::Vec2{50, 40}));
  Frame();
  rt.SetAnchoredPosition({-5, -5});
  EXPECT_EQ(local(), (eng::Vec2{45, 35}));

  // A parent that gains a rectangle sizes its children; one that loses it leaves them the screen.
  eng::Object& holder = world.CreateObject("Holder", &canvas->object());
  auto& fill = eng::RectOf(world.CreateObject("Fill", &holder));
  fill.Stretch();
  EXPECT_EQ(fill.size(), (eng::Vec2{640, 960}));
  auto& held = eng::RectOf(holder);
  EXPECT_EQ(fill.size(), (eng::Vec2{100, 100}));
  held.SetSizeDelta({60, 30});
  EXPECT_EQ(fill.size(), (eng::Vec2{60, 30}));
  world.Destroy(held);
  EXPECT_EQ(fill.size(), (eng::Vec2{640, 960}));
}

TEST(ScreenState, SafeAreaFollowsTheScreenUntilSet) {
  eng::Screen::Reset();
  EXPECT_EQ(eng::Screen::safeArea(), (eng::Rect{0, 0, 540, 960}));
  eng::Screen::SetResolution(1080, 2340);
  EXPECT_EQ(eng::Screen::safeArea(), (eng::Rect{0, 0, 1080, 2340}));
  eng::Screen::SetSafeArea({0, 60, 1080, 2200});
  eng::Screen::SetResolution(1080, 2400);
  EXPECT_EQ(eng::Screen::safeArea(), (eng::Rect{0, 60, 1080, 2200}));
  EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::Portrait);
  eng::Screen::Reset();
}

}  // namespace
