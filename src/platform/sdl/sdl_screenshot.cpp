// PNG screenshots of the frame drawn so far: read back before Present, which may discard it.
#include <SDL_image.h>

#include "platform/core/log.h"
#include "platform/sdl/sdl_platform_impl.h"

namespace eng {

bool SdlPlatform::SaveScreenshot(const std::filesystem::path& file) {
  int w = 0, h = 0;
  // The size is asked of the renderer, in pixels, because a HiDPI window's own size can be
  // smaller.
  if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    Log::Error("Screenshot: no output size: {}", SDL_GetError());
    return false;
  }
  // The surface has the same RGB24 layout that the read below asks for, so the pixels need no
  // conversion before saving.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    Log::Error("Screenshot: {}", SDL_GetError());
    return false;
  }
  // The surface's pitch is passed because its rows may be padded beyond w * 3 bytes.
  bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
  if (!ok) Log::Error("Screenshot: reading pixels failed: {}", SDL_GetError());
  if (ok && IMG_SavePNG(s, file.string().c_str()) != 0) {
    Log::Error("Screenshot: writing {} failed: {}", file.string(), IMG_GetError());
    ok = false;
  }
  // Reached after a failed read or write too, so the surface is freed on those paths as well.
  SDL_FreeSurface(s);
  if (ok) Log::Debug("Screenshot written to {} ({}x{})", file.string(), w, h);
  return ok;
}

}  // namespace eng
