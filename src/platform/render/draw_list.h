#pragma once
// The frame's draw commands in order, and the mapping from world (or canvas) space to the
// raster that renderers use to place them.
#include <variant>
#include <vector>

#include "platform/render/draw_command.h"

namespace eng {

class Camera;
class Transform;

/// World space to raster pixels for one view: a camera's, or the screen's own for overlay
/// canvases (whose world units are screen pixels, y up).
struct ViewMapping {
  float left = 0, top = 0;       // world point at the raster's upper-left corner
  float pixelsPerUnit = 1;
  int rasterWidth = 0, rasterHeight = 0;

  Vec2 ToRaster(Vec3 world) const { return {(world.x - left) * pixelsPerUnit, (top - world.y) * pixelsPerUnit}; }
  Vec3 ToWorld(Vec2 raster) const { return {left + raster.x / pixelsPerUnit, top - raster.y / pixelsPerUnit, 0}; }

  /// The camera's view of the current screen; a default 5-unit view at the origin without one.
  static ViewMapping ForCamera(const Camera* camera);
  /// Screen pixels (y up) onto the raster.
  static ViewMapping ForScreen();
};

/// Where a rectangle in a transform's local space lands on the raster (rotation and scale of
/// the transform chain; a negative scale flips).
RasterQuad PlaceRect(const Transform& t, Rect local, const ViewMapping& view);
/// True when the quad's circumscribed circle touches the raster.
bool OnRaster(const RasterQuad& q, const ViewMapping& view);

using DrawCommand = std::variant<SpriteDraw, MeshDraw, TextDraw>;

class DrawList {
 public:
  void Add(SpriteDraw d) { commands_.emplace_back(std::move(d)); }
  void Add(MeshDraw d) { commands_.emplace_back(std::move(d)); }
  void Add(TextDraw d) { commands_.emplace_back(std::move(d)); }
  /// A straight line of `width` pixels between two raster points, in a plain colour.
  void AddLine(Vec2 a, Vec2 b, float width, Color c);
  const std::vector<DrawCommand>& commands() const { return commands_; }
  std::size_t size() const { return commands_.size(); }
  void Clear() { commands_.clear(); }
 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace eng
