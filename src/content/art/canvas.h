#pragma once
// The software painter's drawing surface: a float RGBA buffer (premultiplied) that shapes are
// composited into with analytic coverage anti-aliasing, turned into an eng::Bitmap at the end.
#include <vector>

#include "content/art/paint.h"
#include "content/art/shape.h"
#include "platform/core/bitmap.h"

namespace cub::art {

/// How a fill combines with what is already painted.
enum class Blend {
  Over,    // normal painting
  Atop,    // only where something is painted already, keeping its opacity (shading, gloss)
  Behind,  // under what is painted already (outlines and glows added afterwards)
  Erase,   // cuts away by the fill's opacity
};

/// Where later drawing lands: a shape point p goes to origin + turn(p * scale).
struct Placement {
  eng::Vec2 origin{0, 0};
  float scale = 1;
  float degrees = 0;  // clockwise on screen
};

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  /// Sets the placement of everything drawn after (shapes and paints alike).
  void Place(Placement p);
  const Placement& Placed() const { return place_; }

  /// Fills a shape with a crisp anti-aliased edge.
  void Fill(const Shape& s, const Paint& p, Blend b = Blend::Over, float opacity = 1);
  /// Fills a shape whose edge fades out over `softness` pixels centred on it (glows, shadows).
  void FillSoft(const Shape& s, const Paint& p, float softness, Blend b = Blend::Over, float opacity = 1);
  /// Paints a band of `width` pixels along the shape's edge.
  void Stroke(const Shape& s, float width, const Paint& p, Blend b = Blend::Over, float opacity = 1);
  /// A soft shadow of the shape, moved by `offset`, blurred over `blur` pixels, drawn behind.
  void Shadow(const Shape& s, eng::Vec2 offset, float blur, eng::Color c);
  /// Composites another canvas of the same size on top (or as `b` says).
  void Draw(const Canvas& layer, Blend b = Blend::Over, float opacity = 1);

  /// Opacity at a pixel (0..1), for tests and layered effects.
  float AlphaAt(int x, int y) const { return px_[(std::size_t(y) * width_ + x) * 4 + 3]; }
  eng::Bitmap ToBitmap() const;

 private:
  void Paint(const Shape& s, const art::Paint& p, float softness, Blend b, float opacity);
  void BlendPixel(float* dst, eng::Color src, float cover, Blend b);

  int width_, height_;
  std::vector<float> px_;  // premultiplied RGBA
  Placement place_;
  float cos_ = 1, sin_ = 0;
};

}  // namespace cub::art
