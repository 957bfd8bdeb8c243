/*
 * Turns a sprite into one draw command and computes its bounds; Emit skips a missing or fully
 * transparent picture and a quad that OnRaster rejects.
 */
#include "platform/render/sprite_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/render/draw_list.h"

namespace eng {

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite) return {};
  Vec2 s = sprite->Size();
  // The pivot is a fraction of the size: a 2 x 1 picture with pivot (0.5, 0.5) gives {-1, -0.5, 2,
  // 1}.
  return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

Rect SpriteRenderer::WorldBounds() const {
  Rect l = LocalBounds();
  const Transform& t = transform();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  // All four corners count, since under rotation any of them can be the extreme one.
  for (Vec2 c : {Vec2{l.x, l.y}, Vec2{l.x + l.w, l.y}, Vec2{l.x, l.y + l.h}, Vec2{l.x + l.w, l.y + l.h}}) {
    Vec3 w = t.TransformPoint(c);
    minX = std::min(minX, w.x); maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y); maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Emit(DrawList& out, const ViewMapping& view) {
  if (!sprite || color.a <= 0) return;
  RasterQuad q = PlaceRect(transform(), LocalBounds(), view);
  if (!OnRaster(q, view)) return;
  // XOR keeps a flip already in the quad, and two flips cancel out.
  q.flipX ^= flipX;
  q.flipY ^= flipY;
  out.Add(SpriteDraw{sprite->texture, sprite->rect, q, color, blend});
}

}  // namespace eng
