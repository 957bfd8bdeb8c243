#pragma once
// SDL textures for our textures, made on first use with a chain of half-size levels (box
// filtered) so that pictures drawn much smaller than they were painted stay smooth in the
// software renderer. Entries whose texture is gone are dropped now and then.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"

namespace eng {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* r) : renderer_(r) {}
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  struct Level {
    SDL_Texture* texture;
    float scale;  // this level's pixels per source pixel (1, 0.5, 0.25 ...)
  };
  /// The level to draw a source region of srcW pixels into dstW pixels; null for a texture
  /// without pixels.
  const Level* Get(const std::shared_ptr<const Texture>& t, float srcW, float dstW);
  /// A 1x1 white texture for plain rectangles.
  SDL_Texture* White();
  /// Frees entries of textures that no longer exist.
  void Purge();

 private:
  struct Entry {
    std::weak_ptr<const Texture> source;
    std::vector<Level> levels;
  };
  SDL_Texture* Upload(const Bitmap& b);
  SDL_Renderer* renderer_;
  std::unordered_map<std::uint32_t, Entry> entries_;
  SDL_Texture* white_ = nullptr;
};

/// Half-size copy (2x2 box, weighted by opacity so edges do not darken).
Bitmap HalveBitmap(const Bitmap& b);

}  // namespace eng
