// Colour-blind symbols: in a picture turned grey, every pair of bubble colours still differs in
// shape, for plain, shelled and cub bubbles; without the symbols some pairs do not (which is what
// the symbols are for, and shows the measure can fail); and the setting keys the picture cache.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/art/art_library.h"
#include "content/art/balls.h"
#include "content/art/palette.h"

namespace {

using cub::art::kBubbleColourCount;

// Grey (Rec. 601 luma) over the sphere, normalised to mean 0 and deviation 1: what is left of
// a bubble for someone who cannot tell its hue, with its overall lightness taken out too.
std::vector<float> NormalisedGrey(const eng::Bitmap& b) {
  std::vector<float> g;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      const float dx = float(x) + 0.5f - 64, dy = float(y) + 0.5f - 64;
      if (dx * dx + dy * dy > 56.f * 56.f) continue;  // inside the rim only
      const std::uint8_t* p = b.At(x, y);
      g.push_back(0.299f * float(p[0]) + 0.587f * float(p[1]) + 0.114f * float(p[2]));
    }
  double mean = 0, var = 0;
  for (float v : g) mean += v;
  mean /= double(g.size());
  for (float v : g) var += (v - mean) * (v - mean);
  const float sd = float(std::sqrt(var / double(g.size())));
  for (float& v : g) v = float((v - mean) / std::max(sd, 1e-3f));
  return g;
}

// Pixels where the two grey patterns differ by more than one deviation.
int ShapeDifference(const eng::Bitmap& a, const eng::Bitmap& b) {
  const auto ga = NormalisedGrey(a), gb = NormalisedGrey(b);
  int n = 0;
  for (std::size_t i = 0; i < ga.size(); ++i) n += std::fabs(ga[i] - gb[i]) > 1.f;
  return n;
}

struct Kind {
  const char* name;
  eng::Bitmap (*make)(int, bool);
  int minDifferent;  // pixels; the cub's symbol is small, beside the cub
};

class ColourSymbols : public ::testing::TestWithParam<Kind> {};

TEST_P(ColourSymbols, EveryColourPairDiffersInGrey) {
  const Kind& k = GetParam();
  std::vector<eng::Bitmap> with, without;
  for (int i = 0; i < kBubbleColourCount; ++i) with.push_back(k.make(i, true)), without.push_back(k.make(i, false));
  int worstWithout = 1 << 30;
  for (int i = 0; i < kBubbleColourCount; ++i)
    for (int j = i + 1; j < kBubbleColourCount; ++j) {
      EXPECT_GE(ShapeDifference(with[std::size_t(i)], with[std::size_t(j)]), k.minDifferent)
          << k.name << " " << cub::art::kBubbleColourNames[std::size_t(i)] << " and "
          << cub::art::kBubbleColourNames[std::size_t(j)] << " look alike in grey";
      worstWithout = std::min(worstWithout, ShapeDifference(without[std::size_t(i)], without[std::size_t(j)]));
    }
  EXPECT_LT(worstWithout, k.minDifferent / 4) << k.name << ": without symbols some pair should look alike in grey";
}

INSTANTIATE_TEST_SUITE_P(Bubbles, ColourSymbols,
                         ::testing::Values(Kind{"plain", cub::art::ColourBall, 400},
                                           Kind{"shelled", cub::art::ShelledBall, 300},
                                           Kind{"cub", cub::art::CubBall, 80}),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(ColourSymbolsSetting, OnlyTheColouredBubblesChange) {
  cub::art::ArtOptions off;
  off.colourSymbols = false;
  const auto a = cub::art::BuildAll(), b = cub::art::BuildAll(off);
  ASSERT_EQ(a.size(), b.size());
  int changed = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].first, b[i].first);
    const bool differs = a[i].second.rgba != b[i].second.rgba;
    const std::string& name = a[i].first;
    const bool coloured = name.rfind("ball_", 0) == 0 && name != "ball_rainbow" && name != "ball_stone" &&
                          name != "ball_shell" && name != "ball_fire" && name != "ball_grow" && name != "ball_water" &&
                          name != "ball_triple";
    EXPECT_EQ(differs, coloured) << name;
    changed += differs;
  }
  EXPECT_EQ(changed, 3 * kBubbleColourCount);
}

}  // namespace
