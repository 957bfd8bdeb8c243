/*
 * Turns a picture, or a plain colour, into draw commands. EmitGraphic works out the final colour
 * and the drawn rectangle, then takes one path: a hole mask if the material asks for it, up to
 * nine pieces for a sliced picture with a border, a partial fill, or a single quad. EmitFilled
 * crops straight fills itself and hands radial ones to EmitRadial, which builds a triangle fan.
 * Local y runs up while texture rows run down, so the sliced, vertical and radial paths flip the
 * source vertically.
 */
#include "platform/render/image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/draw_list.h"
#include "platform/render/mask_shader.h"
#include "platform/render/material.h"
#include "platform/render/rect_transform.h"

namespace eng {

void Image::SetNativeSize() {
  if (!sprite) return;
  // A picture 200 pixels wide at 50 pixels per unit has k = 2 and becomes 400 canvas units wide.
  float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  rectTransform().SetSize({sprite->rect.w * k, sprite->rect.h * k});
}

Rect Image::DrawRect() const {
  Rect r = const_cast<Image*>(this)->rectTransform().rect();
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || type == ImageType::Sliced) return r;
  float aspect = sprite->rect.w / sprite->rect.h;
  // The tighter side decides: a square picture in a 200 by 100 rectangle is drawn 100 wide, moved
  // in by 50.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

void Image::EmitGraphic(DrawList& out, const ViewMapping& view, float alpha) {
  Color c = FinalColor(alpha);
  if (c.a <= 0) return;
  Rect r = DrawRect();
  // Checked before the type, so a masked image is drawn as a plain coloured cover whether it is
  // sliced, filled or simple.
  if (material)
    if (auto hole = MaskFor(*material, r)) return EmitHoleMask(out, transform(), r, *hole, c, view);
  // A sliced image without a picture or border falls through to the single quad below.
  if (type == ImageType::Sliced && sprite && !sprite->border.Empty()) return EmitSliced(out, view, c, r);
  if (type == ImageType::Filled) return EmitFilled(out, view, c, r);
  RasterQuad q = PlaceRect(transform(), r, view);
  if (!OnRaster(q, view)) return;
  out.Add(SpriteDraw{sprite ? sprite->texture : nullptr, sprite ? sprite->rect : Rect{}, q, c, BlendMode::Alpha});
}

void Image::EmitSliced(DrawList& out, const ViewMapping& view, Color c, Rect r) {
  const Border& b = sprite->border;
  const Rect& s = sprite->rect;
  float k = kReferencePixelsPerUnit / sprite->pixelsPerUnit;
  // Corners keep their size unless the rectangle is too small for them.
  float shrinkX = std::min(1.f, r.w / std::max(1e-4f, (b.left + b.right) * k));
  // Borders of 30 and 30 units in a rectangle 40 high shrink by 2/3 to 20 each, leaving no middle
  // row. The 1e-4 floor avoids dividing by zero when there is no border.
  float shrinkY = std::min(1.f, r.h / std::max(1e-4f, (b.bottom + b.top) * k));
  float lx[4] = {r.x, r.x + b.left * k * shrinkX, r.x + r.w - b.right * k * shrinkX, r.x + r.w};
  float ly[4] = {r.y, r.y + b.bottom * k * shrinkY, r.y + r.h - b.top * k * shrinkY, r.y + r.h};
  // Source columns left to right, rows bottom to top (texture rows run top down).
  float sx[4] = {s.x, s.x + b.left, s.x + s.w - b.right, s.x + s.w};
  float sy[4] = {s.y + s.h, s.y + s.h - b.bottom, s.y + b.top, s.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      Rect local{lx[i], ly[j], lx[i + 1] - lx[i], ly[j + 1] - ly[j]};
      // sy falls as j grows, so the top source row of a piece is at sy[j + 1].
      Rect src{sx[i], sy[j + 1], sx[i + 1] - sx[i], sy[j] - sy[j + 1]};
      if (local.w <= 0 || local.h <= 0 || src.w <= 0 || src.h <= 0) continue;
      out.Add(SpriteDraw{sprite->texture, src, PlaceRect(transform(), local, view), c, BlendMode::Alpha});
    }
}

void Image::EmitFilled(DrawList& out, const ViewMapping& view, Color c, Rect r) {
  float f = mathf::Clamp01(fillAmount);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Radial360) return EmitRadial(out, view, c, r);
  Rect src = sprite ? sprite->rect : Rect{};
  Rect local = r;
  if (fillMethod == FillMethod::Horizontal) {
    local.w = r.w * f;
    // Rectangle and source are cut on the same side, so the picture is uncovered, not squeezed: a
    // quarter of a 200-wide rectangle from the right is 50 wide and starts 150 in.
    if (fillOrigin == 1) local.x = r.x + r.w - local.w;
    float sw = src.w * f;
    if (fillOrigin == 1) src.x += src.w - sw;
    src.w = sw;
  } else {
    local.h = r.h * f;
    if (fillOrigin == 1) local.y = r.y + r.h - local.h;
    float sh = src.h * f;
    if (fillOrigin != 1) src.y += src.h - sh;  // from the bottom: the lower rows of the texture
    src.h = sh;
  }
  out.Add(SpriteDraw{sprite ? sprite->texture : nullptr, src, PlaceRect(transform(), local, view), c, BlendMode::Alpha});
}

void Image::EmitRadial(DrawList& out, const ViewMapping& view, Color c, Rect r) {
  // A fan from the centre over the swept part of the rectangle's outline; the corners inside
  // the sweep are vertices so the outline stays exact.
  constexpr float kStart[4] = {-90, 0, 90, 180};
  // Angles run counter-clockwise from the right with y up, so -90 is the bottom. The clamp keeps
  // an out-of-range origin inside the table.
  float start = kStart[std::clamp(fillOrigin, 0, 3)];
  float sweep = 360 * mathf::Clamp01(fillAmount) * (fillClockwise ? -1.f : 1.f);
  Vec2 centre = r.Center();
  auto edgePoint = [&](float deg) {
    Vec2 d{std::cos(deg * mathf::kDeg2Rad), std::sin(deg * mathf::kDeg2Rad)};
    // Distance along the ray to a vertical side, then to a horizontal one; the nearer is on the
    // outline. A ray parallel to a side gets a huge distance instead of a division by zero.
    float tx = std::fabs(d.x) > 1e-6f ? (r.w / 2) / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? (r.h / 2) / std::fabs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
  };
  std::vector<float> angles{start};
  float cornerDeg[4] = {std::atan2(r.h, r.w) * mathf::kRad2Deg, 180 - std::atan2(r.h, r.w) * mathf::kRad2Deg,
                        180 + std::atan2(r.h, r.w) * mathf::kRad2Deg, 360 - std::atan2(r.h, r.w) * mathf::kRad2Deg};
  std::vector<float> inner;
  // Corners are tried at several whole turns because the sweep can leave 0..360. A square filled
  // by half clockwise from the bottom sweeps from -90 to -270, which takes in the corners at -135
  // and -225.
  for (float cd : cornerDeg)
    for (float k = -720; k <= 720; k += 360) {
      float a = cd + k;
      // Position within the sweep, 0 to 1 in either direction: -135 in that example gives -45 /
      // -180 = 0.25. Both ends are excluded because they are added separately.
      float rel = (a - start) / (sweep == 0 ? 1 : sweep);
      if (rel > 0 && rel < 1) inner.push_back(a);
    }
  // Dividing by the signed sweep sorts along the fill for both directions; it is not 0 here, since
  // EmitFilled returns early on an empty fill.
  std::sort(inner.begin(), inner.end(), [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.insert(angles.end(), inner.begin(), inner.end());
  angles.push_back(start + sweep);

  Rect src = sprite ? sprite->rect : Rect{};
  float tw = sprite ? float(sprite->texture->pixels.width) : 1, th = sprite ? float(sprite->texture->pixels.height) : 1;
  auto vertex = [&](Vec2 local) {
    float u = (local.x - r.x) / r.w, v = (local.y - r.y) / r.h;
    MeshVertex mv;
    mv.position = view.ToRaster(transform().TransformPoint(local));
    mv.uv = {(src.x + u * src.w) / tw, (src.y + (1 - v) * src.h) / th};
    mv.color = c;
    return mv;
  };
  MeshDraw mesh;
  mesh.texture = sprite ? sprite->texture : nullptr;
  MeshVertex mc = vertex(centre);
  // Neighbouring angles form one triangle with the centre, so the half-filled square has four
  // angles and three triangles.
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    mesh.vertices.push_back(mc);
    mesh.vertices.push_back(vertex(edgePoint(angles[i])));
    mesh.vertices.push_back(vertex(edgePoint(angles[i + 1])));
  }
  out.Add(std::move(mesh));
}

}  // namespace eng
