// The SDL backend on the dummy video driver and the software renderer: real pixels for draw
// order, placement at a non-default window size, text in both fonts, and audio without a card.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "platform/sdl/sdl_mixer_backend.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_text.h"

namespace {
namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

class SdlPixels : public ::testing::Test {
 protected:
  void Open(int w, int h) {
    eng::SdlOptions o;
    o.offscreen = true;
    o.audio = false;
    o.width = w;
    o.height = h;
    platform = eng::SdlPlatform::Create(o);
    ASSERT_NE(platform, nullptr);
    ASSERT_EQ(eng::Screen::width(), w);
    ASSERT_EQ(eng::Screen::height(), h);
    eng::RenderSystem::Install(*world, platform->renderBackend());
    eng::Object& cam = world->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().backgroundColor = eng::Color::Black();
  }
  void TearDown() override {
    world.reset();  // before the platform: it holds SDL textures
    platform.reset();
    eng::Screen::Reset();
  }
  eng::PictureRef Square(const std::string& name, eng::Color c) {
    eng::Bitmap b(32, 32);
    for (std::size_t i = 0; i < b.rgba.size(); i += 4) {
      b.rgba[i] = std::uint8_t(c.r * 255);
      b.rgba[i + 1] = std::uint8_t(c.g * 255);
      b.rgba[i + 2] = std::uint8_t(c.b * 255);
      b.rgba[i + 3] = 255;
    }
    eng::PictureDef def;
    def.pixelsPerUnit = 32;  // one unit across
    return pictures.Add(name, std::move(b), def);
  }
  eng::SpriteRenderer& SpriteAt(const std::string& name, eng::Color c, eng::Vec2 pos, int order) {
    eng::Object& o = world->CreateObject(name);
    o.transform().SetPosition({pos.x, pos.y, 0});
    auto& s = o.AddComponent<eng::SpriteRenderer>(Square(name, c));
    s.sortingOrder = order;
    return s;
  }
  // Draws a frame, saves it and reads it back.
  SDL_Surface* Shoot() {
    world->Tick(1.f / 60.f);
    fs::path file = fs::temp_directory_path() / ("cr_sdl_test_" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(platform->SaveScreenshot(file));
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    fs::remove(file);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    return s;
  }
  static Rgb At(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
    return {p[0], p[1], p[2]};
  }

  std::unique_ptr<eng::SdlPlatform> platform;
  std::unique_ptr<eng::World> world = std::make_unique<eng::World>();
  eng::PictureLibrary pictures;
};

TEST_F(SdlPixels, HigherSortingOrderIsOnTopInThePicture) {
  Open(540, 960);
  SpriteAt("red", {1, 0, 0, 1}, {0, 0}, 2);      // created first, higher order
  SpriteAt("green", {0, 1, 0, 1}, {0.5f, 0}, 1);  // overlaps the right half of red
  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  float ppu = 960 / 10.f;
  int cy = 480;
  Rgb overlap = At(s, int(270 + 0.25f * ppu), cy);  // inside both
  EXPECT_GT(overlap.r, 200);
  EXPECT_LT(overlap.g, 50);
  Rgb greenOnly = At(s, int(270 + 0.85f * ppu), cy);
  EXPECT_GT(greenOnly.g, 200);
  EXPECT_LT(At(s, 20, 20).r + At(s, 20, 20).g, 10);  // background
  SDL_FreeSurface(s);
}

TEST_F(SdlPixels, WorldPointsLandWhereTheCameraSaysAtAnOddWindowSize) {
  Open(720, 1280);
  auto* cam = eng::Camera::main(*world);
  cam->orthographicSize = 7.7f / 720 * 1280 * 0.5f;
  cam->transform().SetPosition({1, -2, -10});
  SpriteAt("blue", {0, 0, 1, 1}, {2.5f, 1}, 0);
  eng::Vec3 screen = cam->WorldToScreenPoint({2.5f, 1, 0});
  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->w, 720);
  int x = int(screen.x), y = int(1280 - screen.y);
  EXPECT_GT(At(s, x, y).b, 200);
  float half = cam->PixelsPerUnit() * 0.5f;
  EXPECT_GT(At(s, int(x + half - 3), y).b, 200);  // still inside near the right edge
  EXPECT_LT(At(s, int(x + half + 3), y).b, 30);   // just outside
  SDL_FreeSurface(s);
}

TEST_F(SdlPixels, LatinAndChineseTextRenderWithRealGlyphs) {
  Open(540, 960);
  auto& canvas = eng::ui::MakeCanvas(*world, "C");
  auto line = [&](const char* name, const char* text, float y) {
    auto& t = eng::ui::MakeText(canvas.object(), name, text, 48, eng::Color::White(), {300, 80});
    t.alignment = eng::TextAnchor::MiddleLeft;
    eng::ui::Place(t, {0, 1}, {0, -y}, {300, 80});
  };
  line("L", "Level", 0);
  line("Pause", "\u6682\u505C", 100);   // pause
  line("Stage", "\u5173\u5361", 200);   // level
  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  auto inked = [&](int x, int y) { return At(s, x, y).r > 128; };
  auto ink = [&](int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 80; ++y)
      for (int x = 0; x < 300; ++x) n += inked(x, y);
    return n;
  };
  EXPECT_GT(ink(0), 300);
  EXPECT_GT(ink(100), 300);
  EXPECT_GT(ink(200), 300);
  EXPECT_EQ(ink(400), 0);
  // A font without these characters draws the same empty box for each: real glyphs differ.
  int differ = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 300; ++x) differ += inked(x, 100 + y) != inked(x, 200 + y);
  EXPECT_GT(differ, 300);
  SDL_FreeSurface(s);
}

TEST_F(SdlPixels, SceneMaskCoversAllButItsHole) {
  Open(540, 960);
  auto& white = SpriteAt("white", {1, 1, 1, 1}, {0, 0}, 0);
  white.transform().SetLocalScale({20, 20, 1});  // fills the view
  auto& canvas = eng::ui::MakeCanvas(*world, "zoomCanvas");
  auto& mask = eng::ui::MakeImage(canvas.object(), "Mask", nullptr, eng::Color::Black());
  eng::RectOf(mask.object()).Stretch();
  mask.material = std::make_shared<eng::Material>("UI/CircleMask");
  mask.material->SetFloat("_Step", 7);  // half way: a hole of half the distance to the corners
  SDL_Surface* s = Shoot();
  ASSERT_NE(s, nullptr);
  EXPECT_GT(At(s, 270, 480).g, 200);      // the middle shows the scene
  EXPECT_GT(At(s, 270 + 200, 480).g, 200);  // inside the hole (radius ~275)
  EXPECT_LT(At(s, 5, 5).g, 20);           // corners covered
  EXPECT_LT(At(s, 270, 940).g, 20);       // below the hole
  SDL_FreeSurface(s);
}

TEST(SdlFonts, EveryFontFileOpensAndMeasures) {
  ASSERT_EQ(TTF_Init(), 0);
  {
    eng::SdlFonts fonts;
    for (auto f : {eng::FontFile::DejaVuSans, eng::FontFile::DejaVuSansBold, eng::FontFile::WenQuanYiMicroHei,
                   eng::FontFile::WenQuanYiMicroHeiBold}) {
      EXPECT_NE(fonts.Get(f, 20), nullptr) << eng::FontPath(f);
      EXPECT_GT(fonts.LineHeight(f, 20), 18);
    }
    EXPECT_GT(fonts.Width(eng::FontFile::WenQuanYiMicroHei, 20, "\u6682\u505C"), 30);
    EXPECT_GT(fonts.Width(eng::FontFile::DejaVuSansBold, 40, "Level"), fonts.Width(eng::FontFile::DejaVuSans, 20, "Level"));
  }
  TTF_Quit();
}

TEST(SdlMixer, OpensOnTheDummyDriverAndPlaysWithoutACard) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(0), 0);
  {
    eng::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.Open());
    EXPECT_STREQ(mixer.driver(), "dummy");
    eng::AudioClipLibrary lib;
    eng::SoundData d;
    d.samples.assign(4410, 3000);
    auto clip = lib.Add("click", d);
    mixer.PlayOneShot(1, *clip, 0.8f);
    mixer.Play(2, *clip, 1, true);
    mixer.SetGain(2, 0.1f);
    mixer.Stop(2);
  }
  SDL_Quit();
}

TEST(SdlMixer, TheMixReachesTheDeviceAndIsNotSilent) {
  // SDL's "disk" driver writes what the device would play into a file.
  fs::path out = fs::temp_directory_path() / ("cr_disk_audio_" + std::to_string(::getpid()) + ".raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", out.string().c_str(), 1);
  ::unsetenv("SDL_DISKAUDIODELAY");  // the driver keeps real time, so the file stays small
  ASSERT_EQ(SDL_Init(0), 0);
  {
    eng::SdlMixerBackend mixer;
    ASSERT_TRUE(mixer.Open());
    ASSERT_STREQ(mixer.driver(), "disk");
    eng::AudioClipLibrary lib;
    eng::SoundData d;  // a 440 Hz tone at a third of full scale, 0.3 s
    for (int i = 0; i < 44100 * 3 / 10; ++i) d.samples.push_back(std::int16_t(10000 * std::sin(i * 2 * 3.14159265 * 440 / 44100)));
    mixer.PlayOneShot(1, *lib.Add("tone", d), 1);
    SDL_Delay(800);  // the 0.3 s tone, with room for a slow (sanitized) start
  }
  SDL_Quit();
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // How much silence comes before the tone depends on the machine's speed: read the whole file.
  std::FILE* f = std::fopen(out.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<std::int16_t> pcm(1 << 16);
  std::size_t n = 0;
  int peak = 0;
  while (std::size_t got = std::fread(pcm.data(), sizeof(std::int16_t), pcm.size(), f)) {
    n += got;
    for (std::size_t i = 0; i < got; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
  }
  std::fclose(f);
  fs::remove(out);
  EXPECT_GT(n, 1000u);
  EXPECT_GT(peak, 5000);   // the tone came through the conversion and the channel volume
  EXPECT_LT(peak, 12000);  // and was not amplified past its own level
}

}  // namespace
