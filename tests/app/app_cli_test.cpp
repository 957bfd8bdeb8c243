// The cubrescue program from the outside: headless runs need neither a display nor a sound
// card, the gallery screenshot is a real picture, and bad options exit with code 2.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

class AppCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_cli_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the program with no display, no video driver hint and a "disk" audio driver that
  // would write a file if the program opened sound at all.
  int Run(const std::string& args, const std::string& extraEnv = "") {
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + extraEnv + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                      (dir / "audio.raw").string() + " CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                             + test::OfflineAssetsOption() + " --data-dir " +
                      (dir / "data").string() + " " + args + " > " + (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  fs::path dir;
};

TEST_F(AppCli, HeadlessRunsNeedNoDisplayAndNoSoundCard) {
  EXPECT_EQ(Run("--headless --frames 5"), 0);
  EXPECT_EQ(Run("--headless --gallery --frames 90"), 0);
  EXPECT_FALSE(fs::exists(dir / "audio.raw"));
  // Even when the environment asks SDL for a window system, pictures come from the dummy driver.
  ASSERT_EQ(Run("--headless --frames 2 --screenshot " + (dir / "x.png").string(), "SDL_VIDEODRIVER=x11 "), 0);
  EXPECT_TRUE(fs::exists(dir / "x.png"));
}

TEST_F(AppCli, HeadlessGalleryScreenshotIsAFullSizeVariedPicture) {
  fs::path png = dir / "gallery.png";
  ASSERT_EQ(Run("--headless --gallery --frames 3 --screenshot " + png.string()), 0);
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, 540);
  EXPECT_EQ(s->h, 960);
  // Not blank: many distinct colours across the picture.
  std::vector<bool> seen(1 << 15);
  int distinct = 0;
  for (int y = 0; y < s->h; y += 3)
    for (int x = 0; x < s->w; x += 3) {
      const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 3;
      int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
      if (!seen[std::size_t(key)]) { seen[std::size_t(key)] = true; ++distinct; }
    }
  EXPECT_GT(distinct, 500);
  SDL_FreeSurface(s);
  EXPECT_FALSE(fs::exists(dir / "audio.raw"));
}

TEST_F(AppCli, HeadlessScreenshotsAreTheSameBytesEveryRun) {
  auto shoot = [&](const std::string& name) {
    fs::path png = dir / name;
    EXPECT_EQ(Run("--headless --gallery --seed 7 --frames 20 --screenshot " + png.string()), 0);
    std::ifstream in(png, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::string a = shoot("a.png"), b = shoot("b.png");
  ASSERT_GT(a.size(), 10000u);
  EXPECT_TRUE(a == b);
}

TEST_F(AppCli, UnknownOrBadOptionsExitWithTwo) {
  EXPECT_EQ(Run("--no-such-option"), 2);
  EXPECT_EQ(Run("--headless --frames lots"), 2);
  EXPECT_EQ(Run("--headless --frames 0"), 2);
  EXPECT_EQ(Run("--help"), 0);
}

}  // namespace
