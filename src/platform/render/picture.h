#pragma once
// Pictures: regions of textures made from generated bitmaps, with the pixels-per-unit and pivot
// that place them in the world. A picture library holds them by name; sprites and images share
// them by pointer. Backends upload a texture the first time they draw it (keyed by its id).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bitmap.h"
#include "platform/core/math.h"

namespace eng {

class World;

/// Pixels of one texture; immutable once made.
struct Texture {
  std::uint32_t id = 0;  // unique in the process
  std::string name;
  Bitmap pixels;
};

/// Distances in pixels from the picture's edges (9-slice borders).
struct Border {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool Empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A region of a texture as the game places it.
struct Picture {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect rect;                  // region in texture pixels, x/y of its upper-left corner
  float pixelsPerUnit = 100;  // texture pixels per world unit
  Vec2 pivot{0.5f, 0.5f};     // normalised, from the lower-left corner
  Border border;              // for sliced drawing

  /// Size in world units at scale 1.
  Vec2 Size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  /// Bilinear colour at (u, v) in [0, 1] across the region, v = 0 at the bottom (the common
  /// engines' texture coordinates). Transparent for a picture without pixels.
  Color SampleBilinear(float u, float v) const;
};

using PictureRef = std::shared_ptr<const Picture>;

/// Settings for a picture made from a whole bitmap.
struct PictureDef {
  float pixelsPerUnit = 100;
  Vec2 pivot{0.5f, 0.5f};
  Border border;
};

/// Pictures by name. Shared by every world of the process (attach the same instance).
class PictureLibrary {
 public:
  /// Makes a texture of the bitmap and a picture covering it; replaces a picture of that name.
  PictureRef Add(std::string name, Bitmap pixels, const PictureDef& def = {});
  /// A picture for a region of an existing picture's texture (atlas cells).
  PictureRef AddRegion(std::string name, const PictureRef& of, Rect region, const PictureDef& def = {});
  /// The picture, or null with a warning naming it.
  PictureRef Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  /// Names in the order they were added.
  const std::vector<std::string>& Names() const { return order_; }
  std::size_t Count() const { return order_.size(); }

  /// The library attached to the world (World::SetService), or null.
  static PictureLibrary* Of(const World& w);

 private:
  PictureRef Store(std::string name, std::shared_ptr<Picture> pic, const PictureDef& def);
  std::map<std::string, PictureRef, std::less<>> byName_;
  std::vector<std::string> order_;
};

/// A texture id no other texture has; for textures made outside the library (text, masks).
std::uint32_t NewTextureId();

}  // namespace eng
