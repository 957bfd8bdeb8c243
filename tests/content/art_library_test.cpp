// The generated pictures: every documented name at its documented size, visibly painted, round
// bubbles in their own colours, overlays aligned with their frames, identical on every build.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "content/art/art_library.h"
#include "content/art/palette.h"

namespace {

using Pictures = std::vector<std::pair<std::string, eng::Bitmap>>;

// The function-local static paints the whole set on the first call and shares it between the
// tests, so a full build is paid for once. The references that Get returns point into it and stay
// valid until the program ends.
const Pictures& All() {
  static const Pictures pictures = cub::art::BuildAll();
  return pictures;
}

// Searches by exact name. An unknown name records a non-fatal failure, so the calling test runs on
// with an empty bitmap.
const eng::Bitmap& Get(const std::string& name) {
  for (const auto& [n, bm] : All())
    if (n == name) return bm;
  // Static, because a reference to it leaves the function.
  static const eng::Bitmap none;
  ADD_FAILURE() << "no picture " << name;
  return none;
}

struct Documented {
  std::string name;
  int width, height;
};

// The names and sizes promised in art_library.h.
std::vector<Documented> DocumentedPictures() {
  std::vector<Documented> d;
  // Three pictures per palette colour. These names begin with "ball_", so the roundness test picks
  // them up through IsBall as well.
  for (auto colour : cub::art::kBubbleColourNames) {
    d.push_back({"ball_" + std::string(colour), 128, 128});
    d.push_back({"ball_cub_" + std::string(colour), 128, 128});
    d.push_back({"ball_shell_" + std::string(colour), 128, 128});
  }
  for (const char* n : {"ball_rainbow", "ball_stone", "ball_shell", "ball_fire", "ball_grow", "ball_water",
                        "ball_triple", "star", "star_empty", "panel", "marker_open", "marker_locked", "fx_burst",
                        "fx_rainbow", "fx_glow"})
    d.push_back({n, 128, 128});
  // The bound is inclusive: marker_stars0 to marker_stars3.
  for (int i = 0; i <= 3; ++i) d.push_back({"marker_stars" + std::to_string(i), 128, 60});
  const Documented rest[] = {
      {"bear", 256, 256},        {"cub", 96, 112},          {"parachute", 128, 120},  {"cub_parachute", 128, 168},
      {"shadow", 64, 24},        {"cannon", 160, 208},      {"cannon_base", 192, 96}, {"wheel", 96, 96},
      {"leaf", 64, 64},          {"gem", 96, 96},           {"heart", 96, 96},        {"lamp", 96, 128},
      {"lamp_fill", 96, 128},    {"ribbon", 384, 96},       {"button_green", 192, 80}, {"button_orange", 192, 80},
      {"button_blue", 192, 80},  {"button_round", 96, 96},  {"icon_close", 64, 64},   {"icon_pause", 64, 64},
      {"icon_plus", 64, 64},     {"icon_swap", 64, 64},     {"bar_frame", 384, 48},   {"bar_fill", 364, 28},
      {"padlock", 64, 64},       {"map_bg", 256, 256},      {"game_sky", 256, 512},   {"game_meadow", 1664, 256}, {"game_ground", 8, 64},    {"aim_dot", 32, 32},      {"aim_hint", 64, 128},      {"fx_lightning", 64, 256},
      {"fx_flame", 64, 128},     {"fx_leaf", 48, 48},       {"fx_wave", 256, 128},    {"fx_sparkle", 64, 64},
      {"map_tree", 128, 160},    {"map_pine", 96, 160},     {"map_bush", 96, 64},     {"map_hill", 512, 160},
      {"map_river", 256, 160},   {"map_bridge", 128, 200},  {"map_stone", 48, 32},    {"map_cloud", 256, 128},
      {"button_disabled", 192, 80}, {"icon_sound", 64, 64}, {"icon_music", 64, 64},  {"icon_map", 64, 64},
      {"icon_retry", 64, 64},    {"icon_video", 64, 64},    {"icon_off", 64, 64},     {"gift_box", 160, 160},
      {"luck_wheel", 512, 512},  {"wheel_pointer", 96, 120}, {"prize_aim", 128, 128},  {"prize_extra", 128, 128},
      {"icon_settings", 64, 64},
      {"icon_check", 64, 64},    {"badge_count", 64, 64},
  };
  d.insert(d.end(), std::begin(rest), std::end(rest));
  return d;
}

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test.
bool IsBall(const std::string& name) { return name.rfind("ball_", 0) == 0; }

TEST(ArtLibrary, EveryDocumentedPictureExistsOnceAtItsSize) {
  std::map<std::string, int> seen;
  for (const auto& [name, bm] : All()) {
    // Counts rather than marks, so a name built twice shows up as 2 below.
    ++seen[name];
    EXPECT_EQ(bm.rgba.size(), std::size_t(bm.width) * bm.height * 4) << name;
  }
  const auto documented = DocumentedPictures();
  // Must come before the loop, where seen[d.name] inserts a zero entry for a missing name and
  // would change the size. Equal sizes, with each documented name found once, also rule out
  // undocumented pictures.
  EXPECT_EQ(seen.size(), documented.size()) << "a picture is not documented, or a documented one is missing";
  for (const Documented& d : documented) {
    ASSERT_EQ(seen[d.name], 1) << d.name;
    const eng::Bitmap& bm = Get(d.name);
    EXPECT_EQ(bm.width, d.width) << d.name;
    EXPECT_EQ(bm.height, d.height) << d.name;
  }
}

TEST(ArtLibrary, EveryPictureIsVisiblyPainted) {
  for (const auto& [name, bm] : All()) {
    // Paint coverage (sum of opacity over the area) and distinct painted RGBA values: a shaded
    // figure has many, a blank or flat picture few. Shadows and tint-white effects vary in opacity.
    double cover = 0;
    std::set<std::uint32_t> values;
    for (std::size_t i = 0; i < bm.rgba.size(); i += 4) {
      // The colour stored under a fully transparent pixel is never seen, so it counts neither as
      // coverage nor as shading.
      if (bm.rgba[i + 3] == 0) continue;
      cover += bm.rgba[i + 3] / 255.0;
      // Packs the four channels into one number so that the set counts distinct RGBA values. The
      // casts keep the shift by 24 unsigned.
      values.insert(std::uint32_t(bm.rgba[i]) << 24 | std::uint32_t(bm.rgba[i + 1]) << 16 |
                    std::uint32_t(bm.rgba[i + 2]) << 8 | bm.rgba[i + 3]);
    }
    // A 128 x 128 picture has 16384 pixels, so its opacities must add up to more than about 1311
    // fully opaque ones.
    EXPECT_GT(cover / (bm.width * bm.height), 0.08) << name;
    EXPECT_GT(values.size(), 40u) << name << ": flat, not shaded";
  }
}

TEST(ArtLibrary, BubblesAreRoundWithClearCorners) {
  for (const auto& [name, bm] : All()) {
    if (!IsBall(name)) continue;
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x) {
        // Measures from the pixel's centre to (64, 64), the middle of a 128 x 128 picture. Pixel
        // (0, 64) lies at about 63.502, so it must already be clear.
        float d = std::hypot(x + 0.5f - 64, y + 0.5f - 64);
        int a = bm.At(x, y)[3];
        // Between 58 and 63.5 nothing is checked, which leaves room for a soft edge. An ASSERT
        // ends the test at the first bad pixel instead of reporting thousands.
        if (d > 63.5f) {
          ASSERT_EQ(a, 0) << name << " paints outside its circle at " << x << "," << y;
        }
        // Only the bare overlay is exempt; the coloured "ball_shell_" pictures must be opaque here
        // too.
        if (d < 58.f && name != "ball_shell") {
          ASSERT_EQ(a, 255) << name << " has a hole at " << x << "," << y;
        }
      }
  }
  // The shell lets the bubble's colour show through its middle but has a solid rim.
  const eng::Bitmap& shell = Get("ball_shell");
  // About 29 pixels from the centre, well inside; the next point is about 60.5 away, on the rim.
  EXPECT_LT(shell.At(40, 80)[3], 128);
  EXPECT_GT(shell.At(64, 3)[3], 200);
}

// Index of the palette colour nearest to a pixel.
int NearestPaletteColour(const std::uint8_t* px) {
  int best = -1;
  float bestDistance = 1e9f;
  auto palette = cub::art::BubblePalette();
  for (int i = 0; i < cub::art::kBubbleColourCount; ++i) {
    // Bytes are scaled to the palette's 0 to 1 range; alpha is ignored.
    float dr = px[0] / 255.f - palette[i].r, dg = px[1] / 255.f - palette[i].g, db = px[2] / 255.f - palette[i].b;
    float d = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the lower index on a tie.
    if (d < bestDistance) bestDistance = d, best = i;
  }
  return best;
}

TEST(ArtLibrary, ColouredBubblesShowTheirOwnPaletteColour) {
  // One index serves both names and palette, so this also fails if the two lists fall out of
  // order.
  for (int i = 0; i < cub::art::kBubbleColourCount; ++i) {
    const std::string colour(cub::art::kBubbleColourNames[i]);
    // A point on the body, away from the gloss; on cub bubbles, a point of the coloured rim.
    EXPECT_EQ(NearestPaletteColour(Get("ball_" + colour).At(80, 84)), i) << colour;
    EXPECT_EQ(NearestPaletteColour(Get("ball_cub_" + colour).At(64, 116)), i) << "cub " << colour;
  }
}

TEST(ArtLibrary, OverlaysStayInsideTheirFrames) {
  struct Case {
    const char* name;
    int x0, y0, x1, y1;  // documented area, inclusive
  };
  for (const Case& c : {Case{"lamp_fill", 20, 36, 76, 106}, Case{"bar_fill", 0, 0, 363, 27}}) {
    const eng::Bitmap& bm = Get(c.name);
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x)
        if (bm.At(x, y)[3] > 0) {
          // One pixel of slack is allowed at the left and top, none at the right and bottom:
          // lamp_fill may paint x 19 to 76 and y 35 to 106.
          ASSERT_TRUE(x >= c.x0 - 1 && x <= c.x1 && y >= c.y0 - 1 && y <= c.y1) << c.name << " at " << x << "," << y;
        }
    // And it fills most of that area.
    EXPECT_EQ(bm.At((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2)[3], 255) << c.name;
  }
}

TEST(ArtLibrary, MapTileRepeatsWithoutASeam) {
  const eng::Bitmap& bm = Get("map_bg");
  // Sum of the red, green and blue differences between two pixels, from 0 to 765.
  auto step = [&](int x0, int y0, int x1, int y1) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) sum += std::abs(int(bm.At(x0, y0)[c]) - int(bm.At(x1, y1)[c]));
    return sum;
  };
  double inside = 0, acrossX = 0, acrossY = 0;
  // i serves as row and as column, which relies on the tile being square.
  for (int i = 0; i < bm.height; ++i) {
    EXPECT_EQ(bm.At(0, i)[3], 255);
    for (int x = 1; x < bm.width; ++x) inside += step(x - 1, i, x, i);
    acrossX += step(bm.width - 1, i, 0, i);
    acrossY += step(i, bm.height - 1, i, 0);
  }
  // Leaves the average total for one boundary between neighbouring columns, the same scale as each
  // seam. With a mean step of 3 over 256 rows that is 768, so a seam must stay below 1536.
  inside /= bm.width - 1;
  EXPECT_LT(acrossX, inside * 2) << "left and right edges do not meet";
  EXPECT_LT(acrossY, inside * 2) << "top and bottom edges do not meet";
}

TEST(ArtLibrary, TwoBuildsAreByteIdentical) {
  // A fresh build, compared with the shared one from All().
  const Pictures again = cub::art::BuildAll();
  // Fatal, because the loop indexes both lists by the same i.
  ASSERT_EQ(again.size(), All().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].first, All()[i].first);
    EXPECT_TRUE(again[i].second.rgba == All()[i].second.rgba) << again[i].first;
  }
}

TEST(Palette, ColourValuesMapToThePaletteInGameOrder) {
  auto palette = cub::art::BubblePalette();
  // Game values start at 1 and palette indices at 0, so value 1 is palette[0]; 0 and 7, just
  // outside the range, give white.
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(cub::art::BubbleColour(v), palette[std::size_t(v - 1)]);
  EXPECT_EQ(cub::art::BubbleColour(7), eng::Color::White());
  EXPECT_EQ(cub::art::BubbleColour(0), eng::Color::White());
  // Blue is blue and red is red: the order matches the game's colour values.
  EXPECT_GT(palette[0].b, palette[0].r);
  EXPECT_GT(palette[2].r, palette[2].b);
}

}  // namespace
