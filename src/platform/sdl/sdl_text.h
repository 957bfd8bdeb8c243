#pragma once
// Fonts through SDL_ttf: the font files by FontFile, opened per pixel size (and outline), the
// metrics the text layout measures with, and a cache of rendered lines (white, tinted when
// drawn) that forgets lines unused for a while.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "platform/render/fonts.h"

namespace eng {

/// Where our fonts live (Debian's fonts-dejavu-core and fonts-wqy-microhei).
const char* FontPath(FontFile f);

class SdlFonts : public FontMetrics {
 public:
  SdlFonts() = default;
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  /// The font at a pixel size with an outline width (0 = none); null when the file is missing.
  TTF_Font* Get(FontFile f, int pixelSize, int outline = 0);

  float Width(FontFile font, int pixelSize, std::string_view utf8) override;
  float LineHeight(FontFile font, int pixelSize) override;

 private:
  std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
  std::map<int, bool> missingReported_;
  ApproximateFontMetrics fallback_;
};

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* r, SdlFonts& fonts) : renderer_(r), fonts_(fonts) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  /// The line rendered in white at a size (with an outline of that many pixels: the outline
  /// alone, to draw behind the plain line); a line without texture when it cannot be made.
  const Line& Get(FontFile f, int pixelSize, int outline, const std::string& text);
  /// Called once a frame: drops lines unused for many frames when the cache is large.
  void EndFrame();
  std::size_t size() const { return lines_.size(); }

 private:
  struct Entry {
    Line line;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  SdlFonts& fonts_;
  std::unordered_map<std::string, Entry> lines_;
  std::uint64_t frame_ = 0;
};

}  // namespace eng
