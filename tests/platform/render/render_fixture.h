#pragma once
// A world with the render system on the recording backend, widget events and the input phase,
// a 540 x 960 screen, and helpers to make coloured test pictures and sprites.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sorting_layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_events.h"

namespace rtest {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Screen::Reset();
    eng::SortingLayers::Reset();
    eng::Input::Reset();
    backend = std::make_shared<eng::RecordingRenderBackend>();
    eng::RenderSystem::Install(world, backend);
    world.AddHook(eng::Phase::Input, [](float) { eng::Input::BeginFrame(); }, 0);
    eng::UiEventSystem::Install(world);
  }
  void TearDown() override {
    eng::Input::Reset();
    eng::Screen::Reset();
  }

  /// A camera at the origin looking at z = 0 from z = -10.
  eng::Camera& MakeCamera(float orthoSize = 5) {
    eng::Object& o = world.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.transform().SetPosition({0, 0, -10});
    auto& c = o.AddComponent<eng::Camera>();
    c.orthographicSize = orthoSize;
    return c;
  }
  /// A 4x4 picture of one colour, named (texture names show up in DrawOrder()).
  eng::PictureRef Picture(const std::string& name, eng::Color c = eng::Color::White(), int size = 4) {
    eng::Bitmap b(size, size);
    for (int i = 0; i < size * size; ++i) {
      b.rgba[std::size_t(i) * 4 + 0] = std::uint8_t(c.r * 255);
      b.rgba[std::size_t(i) * 4 + 1] = std::uint8_t(c.g * 255);
      b.rgba[std::size_t(i) * 4 + 2] = std::uint8_t(c.b * 255);
      b.rgba[std::size_t(i) * 4 + 3] = std::uint8_t(c.a * 255);
    }
    return pictures.Add(name, std::move(b));
  }
  eng::SpriteRenderer& Sprite(const std::string& name, int order = 0, eng::Vec3 pos = {}, eng::Object* parent = nullptr) {
    eng::Object& o = world.CreateObject(name, parent);
    o.transform().SetPosition(pos);
    auto& s = o.AddComponent<eng::SpriteRenderer>(Picture(name));
    s.sortingOrder = order;
    return s;
  }
  void Frame() { world.Tick(1.f / 60.f); }
  std::vector<std::string> DrawOrder() {
    Frame();
    return backend->DrawOrder();
  }
  /// A press and release at a screen point (pixels, y up), one frame apart.
  void Tap(eng::Vec2 p) {
    eng::Input::PushPointerDown(p);
    Frame();
    eng::Input::PushPointerUp(p);
    Frame();
  }

  eng::World world;
  std::shared_ptr<eng::RecordingRenderBackend> backend;
  eng::PictureLibrary pictures;
};

}  // namespace rtest
