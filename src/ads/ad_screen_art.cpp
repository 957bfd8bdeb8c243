/*
 * Paints four pictures pixel by pixel, in white or grey with alpha, and adds them to a world's
 * picture library. One table ties each name to its painter and border; PaintAll, IsAdPicture and
 * Register all walk it, so they agree on the set. Register prefers a bitmap handed over through
 * KeepPainted to painting a new one, so KeepPainted has to run first to save that work.
 */
#include "ads/ad_screen_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/picture.h"

namespace cub::ad_art {
namespace {

// Adding 0.5 makes the cast round instead of cut off: 0.5 gives 128, and 1 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Put(eng::Bitmap& b, int x, int y, float shade, float alpha) {
  std::uint8_t* p = b.At(x, y);
  p[0] = p[1] = p[2] = Byte(shade);
  p[3] = Byte(alpha);
}

// Coverage of a rounded rectangle at the pixel centre, one pixel of soft edge.
float RoundedCoverage(float x, float y, float w, float h, float r) {
  // Distance past the corner circle's centre, 0 in the straight middle: with w = 192 and r = 40, x
  // = 0.5 gives 39.5 and x = 100 gives 0.
  const float dx = std::max({r - x, x - (w - r), 0.f});
  const float dy = std::max({r - y, y - (h - r), 0.f});
  const float outside = std::sqrt(dx * dx + dy * dy) - r;
  return std::clamp(0.5f - outside, 0.f, 1.f);
}

}  // namespace

eng::Bitmap Card(int width, int height, int radius) {
  eng::Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float cover = RoundedCoverage(x + 0.5f, y + 0.5f, float(width), float(height), float(radius));
      // Lighter at the top, a rim a little darker than the face.
      const float edge = RoundedCoverage(x + 0.5f, y + 0.5f, float(width), float(height), float(radius)) *
                         RoundedCoverage(x - 5.5f, y - 5.5f, float(width - 12), float(height - 12), float(radius - 6));
      const float shade = (1.0f - 0.22f * float(y) / float(height)) * (0.88f + 0.12f * edge);
      Put(b, x, y, shade, cover);
    }
  return b;
}

eng::Bitmap Rays(int size, int rays) {
  eng::Bitmap b(size, size);
  const float c = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      const float dist = std::sqrt(dx * dx + dy * dy) / c;
      // Measured in rays, not radians: a full turn spans a whole number of cosine periods, so the
      // stripes join where atan2 jumps from pi to -pi.
      const float angle = std::atan2(dy, dx) / (2 * std::numbers::pi_v<float>) * float(rays);
      const float stripe = 0.5f + 0.5f * std::cos(angle * 2 * std::numbers::pi_v<float>);
      const float fade = std::clamp(1.f - dist, 0.f, 1.f);
      Put(b, x, y, 1.f, std::clamp((stripe - 0.35f) * 3.f, 0.f, 1.f) * fade * 0.55f);
    }
  return b;
}

eng::Bitmap Pill(int width, int height) {
  eng::Bitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      Put(b, x, y, 1.f, RoundedCoverage(x + 0.5f, y + 0.5f, float(width), float(height), height / 2.f));
  return b;
}

eng::Bitmap Disc(int size) {
  eng::Bitmap b(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      Put(b, x, y, 1.f, RoundedCoverage(x + 0.5f, y + 0.5f, float(size), float(size), size / 2.f));
  return b;
}

namespace {

// The pictures' sizes and borders, in the order they are added.
struct Spec {
  const char* name;
  eng::Bitmap (*paint)();
  eng::Border border;
};

// The card's 48 pixel border exceeds its radius of 40; the pill's 12 is exactly its end radius, 24
// / 2.
const Spec kSpecs[] = {
    {kCard, [] { return Card(192, 192, 40); }, {48, 48, 48, 48}},  // the corners keep their shape on any card size
    {kRays, [] { return Rays(256, 14); }, {}},
    {kDisc, [] { return Disc(96); }, {}},
    {kPill, [] { return Pill(64, 24); }, {12, 12, 12, 12}},
};

Painted& Kept() {
  static Painted kept;
  return kept;
}

// Returns a copy, so the kept pictures can still serve another world's Register.
eng::Bitmap PaintedOrPaint(const Spec& s) {
  for (const auto& [name, bitmap] : Kept())
    if (name == s.name) return bitmap;
  return s.paint();
}

}  // namespace

Painted PaintAll() {
  Painted all;
  for (const Spec& s : kSpecs) all.emplace_back(s.name, s.paint());
  return all;
}

bool IsAdPicture(std::string_view name) {
  for (const Spec& s : kSpecs)
    if (name == s.name) return true;
  return false;
}

void KeepPainted(Painted pictures) { Kept() = std::move(pictures); }

void Register(eng::World& w) {
  eng::PictureLibrary* lib = eng::PictureLibrary::Of(w);
  if (!lib) return;
  for (const Spec& s : kSpecs) {
    // Tested before painting, so registering again paints nothing and leaves the library's picture
    // as it is.
    if (lib->Contains(s.name)) continue;
    eng::PictureDef def;
    def.border = s.border;
    lib->Add(s.name, PaintedOrPaint(s), def);
  }
}

}  // namespace cub::ad_art
