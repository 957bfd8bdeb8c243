/*
 * Covers a rectangle with plain colour except for a round hole. MaskFor reads the material and
 * returns the hole in the rectangle's local units, or nothing for a shader it does not know, which
 * lets the caller draw in the usual way. EmitHoleMask then builds the cover from pieces between
 * the hole's rim and the rectangle's edge.
 */
#include "platform/render/mask_shader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/draw_list.h"
#include "platform/render/material.h"

namespace eng {

std::optional<HoleMask> MaskFor(const Material& m, Rect r) {
  bool circle = m.shader() == "UI/CircleMask", guide = m.shader() == "UI/GuideMask";
  if (!circle && !guide) return std::nullopt;
  // The centre is a fraction of the rectangle, (0.5, 0.5) being its middle.
  Vec4 c = m.GetVector("_Center", {0.5f, 0.5f, 0, 0});
  HoleMask h{{r.x + c.x * r.w, r.y + c.y * r.h}, 0};
  if (guide) {
    h.radius = std::max(0.f, m.GetFloat("_Silder", 0));
    return h;
  }
  // The radius is scaled by the distance to the farthest corner, so a full step uncovers
  // everything. With a centred hole in a 60 by 80 rectangle far is 50, and a _Step of 7 gives
  // radius 25.
  float far = 0;
  for (Vec2 k : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}})
    far = std::max(far, Vec2::Distance(k, h.centre));
  h.radius = std::clamp(m.GetFloat("_Step", 14) / 14.f, 0.f, 1.f) * far;
  return h;
}

void EmitHoleMask(DrawList& out, const Transform& t, Rect r, HoleMask hole, Color c, const ViewMapping& view) {
  if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
  // Rays from the hole's centre: evenly spaced, plus one through each corner so every piece
  // between two rays ends on a single edge of the rectangle.
  std::vector<float> angles;
  constexpr int kSegments = 72;
  for (int i = 0; i < kSegments; ++i) angles.push_back(360.f * float(i) / kSegments);
  for (Vec2 k : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    float a = std::atan2(k.y - hole.centre.y, k.x - hole.centre.x) * mathf::kRad2Deg;
    // atan2 gives negative angles below the centre; they are moved into 0..360 to sort among the
    // even rays.
    angles.push_back(a < 0 ? a + 360 : a);
  }
  std::sort(angles.begin(), angles.end());
  auto edge = [&](Vec2 d) {  // where the ray leaves the rectangle (the centre may lie outside it)
    float best = 1e30f;
    for (float tx : {(r.x - hole.centre.x) / d.x, (r.x + r.w - hole.centre.x) / d.x})
      if (d.x != 0 && tx > 0) {
        float y = hole.centre.y + d.y * tx;
        // The hit must lie on the side itself, not on its extension; the small tolerance keeps
        // rays aimed at a corner from missing both sides.
        if (y >= r.y - 1e-3f && y <= r.y + r.h + 1e-3f) best = std::min(best, tx);
      }
    for (float ty : {(r.y - hole.centre.y) / d.y, (r.y + r.h - hole.centre.y) / d.y})
      if (d.y != 0 && ty > 0) {
        float x = hole.centre.x + d.x * ty;
        if (x >= r.x - 1e-3f && x <= r.x + r.w + 1e-3f) best = std::min(best, ty);
      }
    return best;
  };
  MeshDraw mesh;
  auto vertex = [&](Vec2 local) {
    MeshVertex v;
    v.position = view.ToRaster(t.TransformPoint(local));
    v.color = c;
    return v;
  };
  for (std::size_t i = 0; i < angles.size(); ++i) {
    // The index wraps round so that the last ray joins the first and closes the ring.
    float a0 = angles[i] * mathf::kDeg2Rad, a1 = angles[(i + 1) % angles.size()] * mathf::kDeg2Rad;
    Vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    float e0 = edge(d0), e1 = edge(d1);
    // Rays that miss the rectangle, possible when the centre lies outside it, keep the 1e30 start
    // value of edge.
    if (e0 > 1e29f || e1 > 1e29f) continue;
    // The cover runs from the hole's rim (or the edge, when the hole reaches past it) outwards.
    Vec2 in0 = hole.centre + d0 * std::min(hole.radius, e0), out0 = hole.centre + d0 * e0;
    Vec2 in1 = hole.centre + d1 * std::min(hole.radius, e1), out1 = hole.centre + d1 * e1;
    // Nothing is left to cover when the hole passes the edge on both rays. If it does so on one,
    // that side shrinks to a point and the piece becomes a triangle.
    if (hole.radius >= e0 && hole.radius >= e1) continue;
    MeshVertex vi0 = vertex(in0), vo0 = vertex(out0), vi1 = vertex(in1), vo1 = vertex(out1);
    mesh.vertices.insert(mesh.vertices.end(), {vi0, vo0, vo1, vi0, vo1, vi1});
  }
  // A fully opened hole leaves no vertices, and no command is added.
  if (!mesh.vertices.empty()) out.Add(std::move(mesh));
}

}  // namespace eng
