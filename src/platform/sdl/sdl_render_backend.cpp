/*
 * Draws a frame through one SDL_Renderer: BeginFrame clears it, Submit hands the commands in list
 * order to the Draw overload for their type, and EndFrame ages the caches. Sprites and text end in
 * Copy, while meshes go straight to SDL_RenderGeometry. The textures come from the texture and
 * text caches and are shared between draws, so their tint, alpha and blend mode are set again
 * before a draw uses them.
 */
#include "platform/sdl/sdl_render_backend.h"

#include <cmath>
#include <vector>

#include "platform/render/draw_list.h"

namespace eng {
namespace {
// Clamped first because the cast to Uint8 would wrap: 1.2 would give 306 and come out as 50.
Uint8 Byte(float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_BlendMode ToSdl(BlendMode b) { return b == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
}  // namespace

// text_ keeps a reference to fonts_, so fonts_ has to stay declared before it: built earlier,
// destroyed later.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* r) : renderer_(r), textures_(r), text_(r, fonts_) {}

void SdlRenderBackend::BeginFrame(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderBackend::Submit(const DrawList& list) {
  // The overload is chosen at compile time, so a new command type needs a Draw of its own before
  // this builds.
  for (const DrawCommand& c : list.commands()) std::visit([this](const auto& d) { Draw(d); }, c);
}

void SdlRenderBackend::EndFrame() {
  text_.EndFrame();
  if (++frames_ % 600 == 0) textures_.Purge();
}

void SdlRenderBackend::Copy(SDL_Texture* t, const SDL_FRect* src, const RasterQuad& q, Color c, SDL_BlendMode blend) {
  if (!t || q.dst.w <= 0 || q.dst.h <= 0) return;
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
  SDL_SetTextureBlendMode(t, blend);
  SDL_FRect dst{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
  SDL_Rect srcI;
  const SDL_Rect* srcP = nullptr;
  if (src) {
    // SDL takes whole source pixels here, and a region scaled to a smaller level can be
    // fractional. The minimum of 1 keeps a sliver of 0.25 pixels from rounding to an empty
    // rectangle.
    srcI = {int(std::lround(src->x)), int(std::lround(src->y)), std::max(1, int(std::lround(src->w))),
            std::max(1, int(std::lround(src->h)))};
    srcP = &srcI;
  }
  int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
  // Whole turns drop out, so a quad at 360 degrees still gets the sharp, unturned path below.
  float angle = std::fmod(q.angle, 360.f);
  if (std::fabs(angle) < 0.01f && flip == 0) {
    // Unturned copies get whole-pixel edges rounded from both ends, so pieces that meet (the
    // parts of a 9-sliced panel) share their edge instead of leaving a one-pixel gap between.
    const float x0 = std::round(dst.x), y0 = std::round(dst.y);
    // With x 10.4 and width 5.3 the edges become 10 and 16; a neighbour starting at 15.7 also
    // starts at 16.
    dst = {x0, y0, std::max(1.f, std::round(dst.x + dst.w) - x0), std::max(1.f, std::round(dst.y + dst.h) - y0)};
    SDL_RenderCopyF(renderer_, t, srcP, &dst);
  }
  else SDL_RenderCopyExF(renderer_, t, srcP, &dst, double(angle), nullptr, SDL_RendererFlip(flip));
}

void SdlRenderBackend::Draw(const SpriteDraw& d) {
  if (!d.texture) return Copy(textures_.White(), nullptr, d.quad, d.color, ToSdl(d.blend));
  const SdlTextureCache::Level* l = textures_.Get(d.texture, d.src.w, d.quad.dst.w);
  if (!l) return;
  // The command's region is in full-size source pixels, so it is scaled to the chosen level.
  SDL_FRect src{d.src.x * l->scale, d.src.y * l->scale, d.src.w * l->scale, d.src.h * l->scale};
  Copy(l->texture, &src, d.quad, d.color, ToSdl(d.blend));
}

void SdlRenderBackend::Draw(const MeshDraw& d) {
  if (d.vertices.empty()) return;
  SDL_Texture* t = textures_.White();
  if (d.texture) {
    // Asking for 1 into 1 gives the full-size level. Without one, the white texture stays and the
    // vertex colours show plain.
    if (const SdlTextureCache::Level* l = textures_.Get(d.texture, 1, 1)) t = l->texture;
  }
  std::vector<SDL_Vertex> v;
  v.reserve(d.vertices.size());
  for (const MeshVertex& m : d.vertices)
    v.push_back({{m.position.x, m.position.y}, {Byte(m.color.r), Byte(m.color.g), Byte(m.color.b), Byte(m.color.a)},
                 {d.texture ? m.uv.x : 0.5f, d.texture ? m.uv.y : 0.5f}});
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_SetTextureBlendMode(t, ToSdl(d.blend));
  SDL_RenderGeometry(renderer_, t, v.data(), int(v.size()), nullptr, 0);
}

void SdlRenderBackend::Draw(const TextDraw& d) {
  // This reference survives the second Get below: inserting into an unordered_map does not move
  // its elements, and lines are evicted in EndFrame.
  const SdlTextCache::Line& plain = text_.Get(d.font, d.pixelSize, 0, d.text);
  if (!plain.texture || plain.width <= 0) return;
  // The quad holds the line's box at layout size; the texture was made at raster size.
  float sx = d.quad.dst.w / float(plain.width), sy = d.quad.dst.h / float(plain.height);
  if (d.outlinePixels > 0) {
    const SdlTextCache::Line& ol = text_.Get(d.font, d.pixelSize, d.outlinePixels, d.text);
    if (ol.texture) {
      RasterQuad q = d.quad;
      float ox = float(ol.width - plain.width) / 2 * sx, oy = float(ol.height - plain.height) / 2 * sy;
      q.dst = {q.dst.x - ox, q.dst.y - oy, q.dst.w + 2 * ox, q.dst.h + 2 * oy};
      Copy(ol.texture, nullptr, q, d.outlineColor, SDL_BLENDMODE_BLEND);
    }
  }
  Copy(plain.texture, nullptr, d.quad, d.color, SDL_BLENDMODE_BLEND);
}

}  // namespace eng
