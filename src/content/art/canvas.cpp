/*
 * Composites shapes into a premultiplied float buffer and converts it to 8-bit straight alpha at
 * the end. The fill, stroke and shadow calls all end in Paint, which finds the pixels a placed
 * shape covers, works out how much of each is covered, and passes the paint's colour to
 * BlendPixel. Draw sends another canvas through the same BlendPixel, pixel for pixel and without
 * the placement. Place affects just the calls made after it, so it has to come before the shapes
 * it is meant for.
 */
#include "content/art/canvas.h"

#include <cmath>

namespace cub::art {

using eng::Color;
using eng::Vec2;

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), px_(std::size_t(width) * height * 4, 0.f) {}

// The sine and cosine are kept because Paint needs them for every pixel. The scale must be above
// zero, since Paint divides by it.
void Canvas::Place(Placement p) {
  place_ = p;
  float a = p.degrees * eng::mathf::kDeg2Rad;
  cos_ = std::cos(a);
  sin_ = std::sin(a);
}

void Canvas::Fill(const Shape& s, const art::Paint& p, Blend b, float opacity) { Paint(s, p, 0, b, opacity); }

void Canvas::FillSoft(const Shape& s, const art::Paint& p, float softness, Blend b, float opacity) {
  Paint(s, p, softness, b, opacity);
}

void Canvas::Stroke(const Shape& s, float width, const art::Paint& p, Blend b, float opacity) {
  Paint(Outline(s, width), p, 0, b, opacity);
}

void Canvas::Shadow(const Shape& s, Vec2 offset, float blur, Color c) {
  // The offset is applied before the placement, so it scales and turns with the shape, while the
  // blur stays in canvas pixels.
  Paint(Translate(s, offset), c, blur, Blend::Behind, 1);
}

void Canvas::BlendPixel(float* d, Color c, float cover, Blend b) {
  float a = c.a * cover;
  if (a <= 0) return;
  float r = c.r * a, g = c.g * a, bl = c.b * a;
  switch (b) {
    case Blend::Over:
      d[0] = r + d[0] * (1 - a);
      d[1] = g + d[1] * (1 - a);
      d[2] = bl + d[2] * (1 - a);
      d[3] = a + d[3] * (1 - a);
      break;
    case Blend::Atop:
      // The source is weighted by the opacity already there, and d[3] is left alone. With a = 0.5
      // on a half-opaque pixel, r is added at 0.25 and half of the old colour stays.
      d[0] = r * d[3] + d[0] * (1 - a);
      d[1] = g * d[3] + d[1] * (1 - a);
      d[2] = bl * d[3] + d[2] * (1 - a);
      break;
    case Blend::Behind: {
      // Only the share still uncovered takes the new colour, so an opaque pixel does not change.
      float k = 1 - d[3];
      d[0] += r * k;
      d[1] += g * k;
      d[2] += bl * k;
      d[3] += a * k;
      break;
    }
    case Blend::Erase:
      for (int i = 0; i < 4; ++i) d[i] *= 1 - a;
      break;
  }
}

void Canvas::Paint(const Shape& s, const art::Paint& p, float softness, Blend b, float opacity) {
  // Pixel box of the placed shape, padded for the anti-aliased or soft edge.
  const Box& lb = s.Bounds();
  // The edge is measured in canvas pixels but the box in shape units, hence the division: softness
  // 6 at scale 2 needs 4 pixels, which is 2 units.
  float pad = (softness / 2 + 1) / place_.scale;
  Box local = lb.Grown(pad);
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  // Once turned, any corner can be the outermost, so all four are placed.
  for (Vec2 c : {Vec2{local.x0, local.y0}, Vec2{local.x1, local.y0}, Vec2{local.x0, local.y1},
                 Vec2{local.x1, local.y1}}) {
    Vec2 q = c * place_.scale;
    Vec2 w{place_.origin.x + q.x * cos_ - q.y * sin_, place_.origin.y + q.x * sin_ + q.y * cos_};
    minX = std::min(minX, w.x);
    minY = std::min(minY, w.y);
    maxX = std::max(maxX, w.x);
    maxY = std::max(maxY, w.y);
  }
  // The box is clipped to the canvas; for a shape wholly outside, the start lies past the end and
  // the loops do not run.
  int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
  int x1 = std::min(width_ - 1, int(std::ceil(maxX))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
  const float inv = 1.f / place_.scale;
  // Undoes the placement in reverse order: origin, turn, then scale.
  auto toShape = [&](float px, float py) {
    float dx = px - place_.origin.x, dy = py - place_.origin.y;
    return Vec2{(dx * cos_ + dy * sin_) * inv, (-dx * sin_ + dy * cos_) * inv};
  };
  // Work in tiles: one distance at a tile's centre tells whether the whole tile is outside or
  // fully inside, because distances change by at most about one pixel per pixel. The factor 1.5
  // leaves room for the shapes whose distance is only approximate (ellipses, tapers).
  constexpr int kTile = 8;
  // 8 * 0.7072 is half a tile's diagonal, about 5.66 pixels. A crisp edge gives a reach of about
  // 9.5, and softness 6 gives 12.5.
  const float reach = 1.5f * kTile * 0.7072f + softness / 2 + 1;
  for (int ty = y0; ty <= y1; ty += kTile) {
    for (int tx = x0; tx <= x1; tx += kTile) {
      int ex = std::min(tx + kTile - 1, x1), ey = std::min(ty + kTile - 1, y1);
      float centre = s.At(toShape((tx + ex + 1) * 0.5f, (ty + ey + 1) * 0.5f)) * place_.scale;
      // A NaN distance fails both this test and the next, so such a tile is still checked pixel by
      // pixel.
      if (centre > reach) continue;
      const bool inside = centre < -reach;
      for (int y = ty; y <= ey; ++y) {
        for (int x = tx; x <= ex; ++x) {
          Vec2 q = toShape(x + 0.5f, y + 0.5f);
          float cover = 1;
          if (!inside) {
            float d = s.At(q) * place_.scale;
            if (softness > 0) {
              // A smooth step across the edge: with softness 8, d = -4 gives 1, d = 0 gives 0.5
              // and d = 2 gives t = 0.25 and a cover of about 0.16.
              float t = std::clamp(0.5f - d / softness, 0.f, 1.f);
              cover = t * t * (3 - 2 * t);
            } else {
              cover = std::clamp(0.5f - d, 0.f, 1.f);
            }
            if (!(cover > 0)) continue;  // also skips a NaN distance
          }
          BlendPixel(&px_[(std::size_t(y) * width_ + x) * 4], p.At(q), cover * opacity, b);
        }
      }
    }
  }
}

void Canvas::Draw(const Canvas& layer, Blend b, float opacity) {
  if (layer.width_ != width_ || layer.height_ != height_) return;
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    float a = layer.px_[i + 3];
    if (a <= 0) continue;
    // BlendPixel multiplies by alpha itself, so the premultiplied colour is divided back first;
    // the skip above keeps that division from meeting zero.
    Color c{layer.px_[i] / a, layer.px_[i + 1] / a, layer.px_[i + 2] / a, a};
    BlendPixel(&px_[i], c, opacity, b);
  }
}

namespace {

// Gives fully transparent pixels next to painted ones the colour of their painted neighbours
// (two pixels deep), so that a renderer filtering straight-alpha textures does not pull black
// into the edges. Opacity stays zero.
void BleedEdges(eng::Bitmap& bm) {
  const int w = bm.width, h = bm.height;
  std::vector<std::uint8_t> coloured(std::size_t(w) * h);
  for (std::size_t i = 0; i < coloured.size(); ++i) coloured[i] = bm.rgba[i * 4 + 3] != 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Results go into a copy, so a pixel coloured in this pass is not a source until the next;
    // otherwise colour would run on in scan order.
    std::vector<std::uint8_t> next(coloured);
    for (int y = 0; y < h; ++y) {
      const int y0 = std::max(y - 1, 0), y1 = std::min(y + 1, h - 1);
      for (int x = 0; x < w; ++x) {
        if (coloured[std::size_t(y) * w + x]) continue;
        const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, w - 1);
        int sum[3] = {0, 0, 0}, n = 0;
        for (int ny = y0; ny <= y1; ++ny)
          for (int nx = x0; nx <= x1; ++nx) {
            if (!coloured[std::size_t(ny) * w + nx]) continue;
            const std::uint8_t* q = bm.At(nx, ny);
            sum[0] += q[0];
            sum[1] += q[1];
            sum[2] += q[2];
            ++n;
          }
        if (n == 0) continue;
        std::uint8_t* out = bm.At(x, y);
        for (int c = 0; c < 3; ++c) out[c] = std::uint8_t(sum[c] / n);
        next[std::size_t(y) * w + x] = 1;
      }
    }
    coloured.swap(next);
  }
}

}  // namespace

eng::Bitmap Canvas::ToBitmap() const {
  eng::Bitmap bm(width_, height_);
  auto byte = [](float v) { return std::uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    float a = std::clamp(px_[i + 3], 0.f, 1.f);
    std::uint8_t* o = &bm.rgba[i];
    // Opacity that would round to nothing is cleared, which also keeps the divisions below away
    // from zero.
    if (a <= 0.5f / 255.f) {
      o[0] = o[1] = o[2] = o[3] = 0;
      continue;
    }
    o[0] = byte(px_[i] / a);
    o[1] = byte(px_[i + 1] / a);
    o[2] = byte(px_[i + 2] / a);
    o[3] = byte(a);
  }
  BleedEdges(bm);
  return bm;
}

}  // namespace cub::art
