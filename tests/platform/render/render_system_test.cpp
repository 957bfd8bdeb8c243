// The render system's two ways of not drawing: a backend that wants no frames (the headless
// program) still gets every canvas laid out exactly as a drawing one does, and deferred pixels
// hand only the last built frame to the backend.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/null_render_backend.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/ui_factory.h"

namespace {

// Wants no frames and counts what it is handed anyway.
struct Refusing : eng::NullRenderBackend {
  int submitted = 0;
  void Submit(const eng::DrawList&) override { ++submitted; }
};

// A camera, a screen canvas scaled from a reference resolution and a widget anchored in its
// upper-right corner; returns the widget's object.
eng::Object& Scene(eng::World& w) {
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>();
  auto& canvas = eng::ui::MakeCanvas(w, "CanvasMenu");
  canvas.referenceResolution = {1080, 1920};
  auto& corner = eng::ui::MakeImage(canvas.object(), "Pause", nullptr);
  eng::ui::Place(corner, {1, 1}, {-20, -20}, {100, 100});
  return corner.object();
}

TEST(RenderSystemWithoutFrames, LaysOutCanvasesAsADrawingWorldDoes) {
  eng::Screen::Reset();
  eng::World drawn, headless;
  auto recording = std::make_shared<eng::RecordingRenderBackend>();
  auto refusing = std::make_shared<Refusing>();
  eng::RenderSystem::Install(drawn, recording);
  eng::RenderSystem::Install(headless, refusing);
  eng::Object& a = Scene(drawn);
  eng::Object& b = Scene(headless);
  for (int i = 0; i < 2; ++i) {
    if (i == 1) eng::Screen::SetResolution(1080, 2340);  // the layout follows a new screen
    drawn.Tick(1.f / 60.f);
    headless.Tick(1.f / 60.f);
    EXPECT_EQ(a.transform().position().x, b.transform().position().x);
    EXPECT_EQ(a.transform().position().y, b.transform().position().y);
    EXPECT_EQ(eng::RectOf(a).rect().w, eng::RectOf(b).rect().w);
  }
  EXPECT_FALSE(recording->lastFrame().commands().empty());
  EXPECT_EQ(refusing->submitted, 0);
  EXPECT_TRUE(headless.Service<eng::RenderSystem>()->lastFrame().commands().empty());
  eng::Screen::Reset();
}

// Every way the set of rectangles a layout places can change, played on a drawing world and on
// one that wants no frames (which remembers that set between frames): after each change, and
// after a change of the screen and of the world canvas's size that moves every placed
// rectangle, both worlds hold every widget at the same place. A layout that kept placing a
// rectangle it should leave, or missed one it should place, puts the two apart.
struct Widgets {
  eng::Camera* camera = nullptr;
  eng::Canvas* screen = nullptr;
  eng::Canvas* inWorld = nullptr;
  eng::Canvas* nested = nullptr;  // inside the world canvas, on a layer the camera does not show
  eng::Object* container = nullptr;
  std::vector<eng::Object*> objects;  // every widget, the canvases included
};

constexpr int kHiddenLayer = 8;  // not the canvases' own (UI)

Widgets Widgetry(eng::World& w) {
  Widgets s;
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  s.camera = &cam.AddComponent<eng::Camera>();
  s.camera->cullingMask = eng::layers::kAll & ~eng::Layers::Mask(kHiddenLayer);
  s.screen = &eng::ui::MakeCanvas(w, "Screen", {1080, 1920});
  s.container = &eng::ui::MakeRect(s.screen->object(), "Container", {400, 300});
  eng::ui::Place(eng::RectOf(*s.container), {0, 1}, {30, -30}, {400, 300});
  auto& inContainer = eng::ui::MakeImage(*s.container, "InContainer", nullptr);
  eng::ui::Place(inContainer, {1, 0}, {-10, 10}, {50, 50});
  s.inWorld = &eng::ui::MakeCanvas(w, "World", {}, eng::RenderMode::WorldSpace);
  eng::RectOf(s.inWorld->object()).SetSizeDelta({4, 3});
  eng::Object& nestedObject = eng::ui::MakeRect(s.inWorld->object(), "Nested", {1, 1});
  nestedObject.SetLayer(kHiddenLayer);
  s.nested = &nestedObject.AddComponent<eng::Canvas>();
  eng::ui::Place(*s.nested, {1, 1}, {-0.5f, -0.5f}, {1, 1});
  auto& inNested = eng::ui::MakeImage(nestedObject, "InNested", nullptr);
  eng::ui::Place(inNested, {0, 0}, {0.1f, 0.1f}, {0.2f, 0.2f});
  auto& inWorldWidget = eng::ui::MakeImage(s.inWorld->object(), "InWorld", nullptr);
  eng::ui::Place(inWorldWidget, {0, 1}, {0.2f, -0.2f}, {0.5f, 0.5f});
  s.objects = {&s.screen->object(), s.container, &inContainer.object(), &s.inWorld->object(), &nestedObject,
               &inNested.object(), &inWorldWidget.object()};
  return s;
}

TEST(RenderSystemWithoutFrames, PlacesTheSameRectanglesAsADrawingWorldThroughEveryChange) {
  struct Step {
    std::string name;
    std::function<void(eng::World&, Widgets&)> change;
  };
  const std::vector<Step> steps = {
      {"nothing", [](eng::World&, Widgets&) {}},
      {"container deactivated", [](eng::World&, Widgets& s) { s.container->SetActive(false); }},
      {"container active again", [](eng::World&, Widgets& s) { s.container->SetActive(true); }},
      {"widget made in the container",
       [](eng::World&, Widgets& s) {
         auto& made = eng::ui::MakeImage(*s.container, "Made", nullptr);
         eng::ui::Place(made, {0.5f, 1}, {0, -5}, {20, 20});
         s.objects.push_back(&made.object());
       }},
      {"container moved into the world canvas",
       [](eng::World&, Widgets& s) { s.container->transform().SetParent(&s.inWorld->object().transform(), false); }},
      {"nested canvas sorts on its own (on the hidden layer)", [](eng::World&, Widgets& s) { s.nested->overrideSorting = true; }},
      {"camera shows the hidden layer",
       [](eng::World&, Widgets& s) { s.camera->cullingMask |= eng::Layers::Mask(kHiddenLayer); }},
      {"camera hides the hidden layer again",
       [](eng::World&, Widgets& s) { s.camera->cullingMask &= ~eng::Layers::Mask(kHiddenLayer); }},
      {"world canvas moved to the hidden layer",
       [](eng::World&, Widgets& s) { s.inWorld->object().SetLayer(kHiddenLayer); }},
      {"world canvas (hidden) drawn on the screen",
       [](eng::World&, Widgets& s) { s.inWorld->renderMode = eng::RenderMode::ScreenSpaceOverlay; }},
      {"screen canvas drawn in the world",
       [](eng::World&, Widgets& s) { s.screen->renderMode = eng::RenderMode::WorldSpace; }},
      {"nested canvas disabled", [](eng::World&, Widgets& s) { s.nested->SetEnabled(false); }},
      {"no main camera", [](eng::World&, Widgets& s) { s.camera->object().SetActive(false); }},
  };
  eng::Screen::Reset();
  eng::World drawn, headless;
  eng::RenderSystem::Install(drawn, std::make_shared<eng::RecordingRenderBackend>());
  eng::RenderSystem::Install(headless, std::make_shared<Refusing>());
  Widgets a = Widgetry(drawn), b = Widgetry(headless);
  auto expectSamePlaces = [&](const std::string& when) {
    drawn.Tick(1.f / 60.f);
    headless.Tick(1.f / 60.f);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (std::size_t i = 0; i < a.objects.size(); ++i) {
      const eng::Vec3 p = a.objects[i]->transform().position(), q = b.objects[i]->transform().position();
      EXPECT_TRUE(p.x == q.x && p.y == q.y) << when << ": " << a.objects[i]->name() << " at (" << p.x << ", " << p.y
                                            << ") drawn, (" << q.x << ", " << q.y << ") without frames";
    }
  };
  int n = 0;
  for (const Step& step : steps) {
    step.change(drawn, a);
    step.change(headless, b);
    expectSamePlaces(step.name);
    ++n;
    eng::Screen::SetResolution(n % 2 ? 1080 : 720, n % 2 ? 2340 : 1280);
    for (Widgets* s : {&a, &b}) eng::RectOf(s->inWorld->object()).SetSizeDelta({4.f + float(n), 3.f + float(n)});
    expectSamePlaces(step.name + ", then the screen and the world canvas resized");
  }
  eng::Screen::Reset();
}

TEST(RenderSystemDeferredPixels, HandsOnlyTheLastBuiltFrameToTheBackendOnce) {
  eng::Screen::Reset();
  eng::World w;
  auto backend = std::make_shared<eng::RecordingRenderBackend>();
  auto& rs = eng::RenderSystem::Install(w, backend);
  eng::Object& widget = Scene(w);
  rs.DeferPixels(true);
  for (int i = 0; i < 3; ++i) w.Tick(1.f / 60.f);
  EXPECT_EQ(backend->frames(), 0u);
  widget.SetActive(false);  // changes after the last frame are not in it
  rs.SubmitLastFrame();
  rs.SubmitLastFrame();
  EXPECT_EQ(backend->frames(), 1u);
  EXPECT_EQ(backend->lastFrame().commands().size(), rs.lastFrame().commands().size());
  EXPECT_FALSE(backend->lastFrame().commands().empty());
}

}  // namespace
