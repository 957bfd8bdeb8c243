// The render system's two ways of not drawing: a backend that wants no frames (the headless
// program) still gets every canvas laid out exactly as a drawing one does, and deferred pixels
// hand only the last built frame to the backend.
#include <gtest/gtest.h>

#include <memory>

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
