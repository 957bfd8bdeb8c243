/*
 * Keeps, per texture id, a chain of SDL textures at falling sizes and hands out the level that
 * suits a drawing. Get uploads the full-size level on first use and adds smaller ones when a
 * drawing first calls for them. Its result points into a vector that a later Get for the same
 * texture may grow, so use it before asking again. Entries hold their source weakly, which lets
 * Purge find those whose texture is gone.
 */
#include "platform/sdl/sdl_texture_cache.h"

#include <cmath>

#include "platform/core/log.h"

namespace eng {

SdlTextureCache::~SdlTextureCache() {
  for (auto& [id, e] : entries_)
    for (auto& l : e.levels) SDL_DestroyTexture(l.texture);
  if (white_) SDL_DestroyTexture(white_);
}

Bitmap HalveBitmap(const Bitmap& b) {
  Bitmap out(std::max(1, b.width / 2), std::max(1, b.height / 2));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          // The clamp matters for a side of 1, whose single row or column is read twice. An odd
          // side loses its last one: 5 becomes 2, from pixels 0 to 3.
          const std::uint8_t* p = b.At(std::min(b.width - 1, 2 * x + dx), std::min(b.height - 1, 2 * y + dy));
          float a = p[3] / 255.f;
          acc[0] += p[0] * a; acc[1] += p[1] * a; acc[2] += p[2] * a; acc[3] += a;
        }
      std::uint8_t* q = out.At(x, y);
      float a = acc[3];
      // One opaque red pixel among three clear ones gives red 255 / 1 = 255 and alpha 1 / 4 * 255,
      // rounded to 64.
      for (int c = 0; c < 3; ++c) q[c] = std::uint8_t(a > 0 ? std::lround(std::min(255.f, acc[c] / a)) : 0);
      q[3] = std::uint8_t(std::lround(a / 4 * 255));
    }
  return out;
}

SDL_Texture* SdlTextureCache::Upload(const Bitmap& b) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, b.width, b.height);
  if (!t) {
    Log::Error("SDL_CreateTexture {}x{} failed: {}", b.width, b.height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, b.rgba.data(), b.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

const SdlTextureCache::Level* SdlTextureCache::Get(const std::shared_ptr<const Texture>& tex, float srcW, float dstW) {
  if (!tex || tex->pixels.Empty()) return nullptr;
  Entry& e = entries_[tex->id];
  if (e.levels.empty()) {
    e.source = tex;
    if (SDL_Texture* t = Upload(tex->pixels)) e.levels.push_back({t, 1});
    // A failed upload leaves the entry without levels, so the next Get tries again.
    if (e.levels.empty()) return nullptr;
  }
  // Level k halves k times; use the smallest level still at least as large as the drawing.
  int want = 0;
  // For 400 pixels into 90, log2(4.44) is 2.15, so level 2 with 100 pixels is used.
  if (dstW > 0 && srcW > 2 * dstW) want = std::min(6, int(std::floor(std::log2(srcW / dstW))));
  while (int(e.levels.size()) <= want) {
    // Built from the source each time: a few textures, made once.
    Bitmap b = tex->pixels;
    for (std::size_t k = 0; k < e.levels.size(); ++k) b = HalveBitmap(b);
    if (b.width < 2 || b.height < 2) break;
    SDL_Texture* t = Upload(b);
    if (!t) break;
    // Taken from the real widths because halving rounds down: 5 to 2 is 0.4, not 0.5.
    e.levels.push_back({t, float(b.width) / float(tex->pixels.width)});
  }
  // The chain may have ended early, on a tiny bitmap or a failed upload; the smallest level made
  // then serves.
  return &e.levels[std::size_t(std::min<int>(want, int(e.levels.size()) - 1))];
}

SDL_Texture* SdlTextureCache::White() {
  if (!white_) {
    Bitmap b(1, 1);
    b.rgba = {255, 255, 255, 255};
    white_ = Upload(b);
  }
  return white_;
}

void SdlTextureCache::Purge() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      for (auto& l : it->second.levels) SDL_DestroyTexture(l.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
