#pragma once
// What the render system hands a backend: textured rectangles, triangle meshes and text runs,
// already placed on the raster (pixels, origin at the upper-left corner, y down) and in drawing
// order. Backends draw them as they come; they never sort.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/fonts.h"
#include "platform/render/picture.h"

namespace eng {

enum class BlendMode { Alpha, Additive };

/// A rectangle on the raster, turned about its centre.
struct RasterQuad {
  Rect dst;            // upper-left corner and size before turning
  float angle = 0;     // degrees, clockwise on the raster
  bool flipX = false, flipY = false;
};

/// A region of a texture (or a plain colour when texture is null) drawn into a quad.
struct SpriteDraw {
  std::shared_ptr<const Texture> texture;
  Rect src;            // texture pixels
  RasterQuad quad;
  Color color = Color::White();
  BlendMode blend = BlendMode::Alpha;
};

struct MeshVertex {
  Vec2 position;       // raster pixels
  Vec2 uv;             // 0..1 across the texture, v = 0 at its top row
  Color color = Color::White();
};

/// A list of triangles (three vertices each), for filled and sliced images.
struct MeshDraw {
  std::shared_ptr<const Texture> texture;
  std::vector<MeshVertex> vertices;
  BlendMode blend = BlendMode::Alpha;
};

/// One laid-out line of text.
struct TextDraw {
  std::string text;    // UTF-8, one line
  FontFile font = FontFile::DejaVuSans;
  int pixelSize = 16;  // raster size the glyphs are made at
  Color color = Color::White();
  int outlinePixels = 0;
  Color outlineColor = Color::Black();
  RasterQuad quad;     // where the line's ink box goes (the backend scales to fit)
};

}  // namespace eng
