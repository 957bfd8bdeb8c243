#pragma once
// Draws the frame's commands with an SDL_Renderer: sprites as (turned) texture copies, meshes
// as geometry, text runs from the line cache.
#include <SDL.h>

#include <memory>

#include "platform/render/draw_command.h"
#include "platform/render/render_backend.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_texture_cache.h"

namespace eng {

class SdlRenderBackend : public RenderBackend {
 public:
  explicit SdlRenderBackend(SDL_Renderer* r);
  void BeginFrame(Color clear) override;
  void Submit(const DrawList& list) override;
  void EndFrame() override;
  FontMetrics* fontMetrics() override { return &fonts_; }

 private:
  void Draw(const SpriteDraw& d);
  void Draw(const MeshDraw& d);
  void Draw(const TextDraw& d);
  void Copy(SDL_Texture* t, const SDL_FRect* src, const RasterQuad& q, Color c, SDL_BlendMode blend);

  SDL_Renderer* renderer_;
  SdlTextureCache textures_;
  SdlFonts fonts_;
  SdlTextCache text_;
  std::uint64_t frames_ = 0;
};

}  // namespace eng
