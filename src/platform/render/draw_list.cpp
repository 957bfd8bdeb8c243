/*
 * Maps world or screen space to raster pixels and places shapes there. A mapping comes from
 * ForCamera or ForScreen; PlaceRect uses it to turn a local rectangle into a quad, and OnRaster
 * tests such a quad against the raster's bounds. AddLine needs no mapping, as its points are
 * raster pixels already.
 */
#include "platform/render/draw_list.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace eng {

ViewMapping ViewMapping::ForCamera(const Camera* camera) {
  ViewMapping v;
  v.rasterWidth = Screen::width();
  v.rasterHeight = Screen::height();
  float size = camera ? camera->orthographicSize : 5.f;
  if (size < 1e-6f) size = 1e-6f;
  // The raster's height spans 2 * size units: 1080 pixels at size 5 give 108 pixels per unit.
  v.pixelsPerUnit = float(v.rasterHeight) / (2 * size);
  Vec3 c = camera ? camera->transform().position() : Vec3{};
  v.left = c.x - float(v.rasterWidth) * 0.5f / v.pixelsPerUnit;
  v.top = c.y + size;
  return v;
}

ViewMapping ViewMapping::ForScreen() {
  ViewMapping v;
  v.rasterWidth = Screen::width();
  v.rasterHeight = Screen::height();
  v.pixelsPerUnit = 1;
  v.left = 0;
  v.top = float(v.rasterHeight);
  return v;
}

RasterQuad PlaceRect(const Transform& t, Rect local, const ViewMapping& view) {
  Vec3 centre = t.TransformPoint({local.x + local.w / 2, local.y + local.h / 2, 0});
  Vec3 scale = t.lossyScale();
  Vec2 c = view.ToRaster(centre);
  float w = std::fabs(local.w * scale.x) * view.pixelsPerUnit;
  float h = std::fabs(local.h * scale.y) * view.pixelsPerUnit;
  RasterQuad q;
  q.dst = {c.x - w / 2, c.y - h / 2, w, h};
  // World angles turn counter-clockwise with y up, raster angles clockwise with y down.
  q.angle = -t.rotation();
  q.flipX = scale.x < 0;
  q.flipY = scale.y < 0;
  return q;
}

bool OnRaster(const RasterQuad& q, const ViewMapping& view) {
  Vec2 c = q.dst.Center();
  // Half the diagonal covers the quad at any angle, so a near miss may be kept but a visible quad
  // is not dropped.
  float r = 0.5f * std::sqrt(q.dst.w * q.dst.w + q.dst.h * q.dst.h);
  return c.x + r >= 0 && c.y + r >= 0 && c.x - r <= float(view.rasterWidth) && c.y - r <= float(view.rasterHeight);
}

void DrawList::AddLine(Vec2 a, Vec2 b, float width, Color c) {
  Vec2 d = b - a;
  float len = d.Length();
  if (len < 1e-4f) return;
  Vec2 m = (a + b) * 0.5f;
  SpriteDraw s;
  s.quad.dst = {m.x - len / 2, m.y - width / 2, len, width};
  s.quad.angle = std::atan2(d.y, d.x) * mathf::kRad2Deg;  // raster y is down: clockwise
  s.color = c;
  Add(std::move(s));
}

}  // namespace eng
