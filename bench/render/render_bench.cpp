// Drawing cost in SDL's software renderer (the headless screenshot path): a full field of 800
// bubble sprites under 60 widgets; the draw list alone; and the start-up cost of generating,
// registering and uploading every picture and sound.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/art/art_library.h"
#include "content/sound/sound_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_render_backend.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "platform/sdl/sdl_platform.h"

namespace {

std::shared_ptr<eng::PictureLibrary> Art() {
  static auto lib = [] {
    auto l = std::make_shared<eng::PictureLibrary>();
    for (auto& [name, bm] : cub::art::BuildAll()) {
      eng::PictureDef def;
      def.pixelsPerUnit = name.rfind("ball_", 0) == 0 ? 122 / 0.7f : 100;
      l->Add(name, std::move(bm), def);
    }
    return l;
  }();
  return lib;
}

// The game scene's load: a camera showing 7.7 units across, 800 bubbles and 60 widgets (30
// images, 30 texts). With allVisible every bubble is on screen (smaller, packed: the worst
// case for the rasteriser); otherwise they hang on the 11-column grid of a tall level, most of
// it above the screen (culled).
void BuildScene(eng::World& w, bool allVisible) {
  auto lib = Art();
  w.SetService(lib);
  eng::Object& cam = w.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<eng::Camera>().orthographicSize = 7.7f / 540 * 960 * 0.5f;
  const char* colours[] = {"ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow", "ball_orange"};
  for (int i = 0; i < 800; ++i) {
    int row = i / 11, col = i % 11;
    eng::Object& b = w.CreateObject("ball");
    if (allVisible) {
      row = i / 20, col = i % 20;
      b.transform().SetPosition({-3.66f + col * 0.385f, 6.6f - row * 0.34f, 0});
      b.transform().SetLocalScale({0.55f, 0.55f, 1});
    } else {
      b.transform().SetPosition({-3.5f + col * 0.7f + (row % 2) * 0.35f, 6.5f - row * 0.6f, 0});
    }
    auto& s = b.AddComponent<eng::SpriteRenderer>(lib->Find(colours[(i * 7 + row) % 6]));
    s.sortingOrder = i % 3;
  }
  auto& canvas = eng::ui::MakeCanvas(w, "CanvasMenu", {1080, 1920});
  const char* icons[] = {"star", "gem", "heart", "icon_pause", "button_green", "lamp"};
  for (int i = 0; i < 30; ++i) {
    auto& img = eng::ui::MakeImage(canvas.object(), "icon", lib->Find(icons[i % 6]));
    eng::ui::Place(img, {0, 1}, {40.f + (i % 10) * 100, -60.f - (i / 10) * 110}, {90, 90});
    auto& t = eng::ui::MakeText(canvas.object(), "label", "Score " + std::to_string(1000 + i * 37), 36);
    eng::ui::Place(t, {0, 0}, {40.f + (i % 5) * 200, 60.f + (i / 5) * 60}, {190, 50});
  }
}

void BM_DrawFrame_800Sprites60Widgets_Software(benchmark::State& state) {
  eng::SdlOptions o;
  o.offscreen = true;
  o.audio = false;
  auto platform = eng::SdlPlatform::Create(o);
  if (!platform) { state.SkipWithError("no SDL"); return; }
  {
    eng::World w;
    auto& rs = eng::RenderSystem::Install(w, platform->renderBackend());
    BuildScene(w, state.range(0) == 1);
    rs.Draw();  // first frame uploads textures and glyphs
    for (auto _ : state) {
      rs.Draw();
      platform->Present();
    }
    state.counters["commands"] = double(rs.lastFrame().size());
  }
  platform.reset();
  eng::Screen::Reset();
}
// Arg 1: all 800 bubbles on screen; arg 0: a tall level, most bubbles culled.
BENCHMARK(BM_DrawFrame_800Sprites60Widgets_Software)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList_800Sprites60Widgets(benchmark::State& state) {
  eng::World w;
  auto& rs = eng::RenderSystem::Install(w, std::make_shared<eng::RecordingRenderBackend>());
  BuildScene(w, state.range(0) == 1);
  eng::DrawList list;
  for (auto _ : state) {
    rs.BuildFrame(list);
    benchmark::DoNotOptimize(list.size());
  }
  state.counters["commands"] = double(list.size());
}
BENCHMARK(BM_BuildDrawList_800Sprites60Widgets)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_StartupGenerateArtAndSounds(benchmark::State& state) {
  for (auto _ : state) {
    eng::PictureLibrary pics;
    for (auto& [name, bm] : cub::art::BuildAll()) pics.Add(name, std::move(bm));
    eng::AudioClipLibrary clips;
    for (auto& [name, d] : cub::sound::BuildAll()) clips.Add(name, std::move(d));
    benchmark::DoNotOptimize(pics.Count() + clips.Count());
  }
}
BENCHMARK(BM_StartupGenerateArtAndSounds)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartupGenerateArtOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cub::art::BuildAll().size());
}
BENCHMARK(BM_StartupGenerateArtOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartupGenerateSoundsOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(cub::sound::BuildAll().size());
}
BENCHMARK(BM_StartupGenerateSoundsOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

// Uploading every picture to the software renderer (what the first frames pay).
void BM_StartupUploadAllPictures_Software(benchmark::State& state) {
  eng::SdlOptions o;
  o.offscreen = true;
  o.audio = false;
  auto lib = Art();
  for (auto _ : state) {
    auto platform = eng::SdlPlatform::Create(o);
    if (!platform) { state.SkipWithError("no SDL"); return; }
    eng::World w;
    auto& rs = eng::RenderSystem::Install(w, platform->renderBackend());
    auto& canvas = eng::ui::MakeCanvas(w, "C");
    for (const auto& name : lib->Names()) eng::ui::MakeImage(canvas.object(), name, lib->Find(name));
    rs.Draw();
  }
  eng::Screen::Reset();
}
BENCHMARK(BM_StartupUploadAllPictures_Software)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
