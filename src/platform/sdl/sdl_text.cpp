/*
 * Opens fonts on demand and turns lines of text into white textures that are tinted when drawn.
 * SdlFonts keeps one TTF_Font per file, size and outline and measures with it, using approximate
 * metrics when the font cannot be opened. SdlTextCache gets its font there, renders the line,
 * uploads it and stamps it with the current frame. EndFrame advances that frame count and evicts
 * by it, so it has to run once per frame.
 */
#include "platform/sdl/sdl_text.h"

#include <vector>

#include "platform/core/log.h"

namespace eng {

const char* FontPath(FontFile f) {
  switch (f) {
    case FontFile::DejaVuSans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    case FontFile::DejaVuSansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFile::WenQuanYiMicroHei:
    case FontFile::WenQuanYiMicroHeiBold: return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  }
  return "";
}

SdlFonts::~SdlFonts() {
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* SdlFonts::Get(FontFile file, int px, int outline) {
  auto key = std::make_tuple(int(file), px, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // The .ttc holds several faces; index 0 is Micro Hei.
  TTF_Font* f = TTF_OpenFontIndex(FontPath(file), px, 0);
  if (!f) {
    if (!missingReported_[int(file)]) Log::Error("Font {} could not be opened: {}", FontPath(file), TTF_GetError());
    missingReported_[int(file)] = true;
  } else {
    // WenQuanYi has no bold face: embolden it.
    if (file == FontFile::WenQuanYiMicroHeiBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  }
  // A failure is stored as null, so the same key is not tried again. Another size of that file is
  // tried, but missingReported_ holds the log to one line per file.
  fonts_[key] = f;
  return f;
}

float SdlFonts::Width(FontFile font, int px, std::string_view utf8) {
  TTF_Font* f = Get(font, px);
  if (!f) return fallback_.Width(font, px, utf8);
  if (utf8.empty()) return 0;
  // A string_view need not end in a NUL, which TTF_SizeUTF8 relies on, hence the copy.
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.Width(font, px, utf8);
  return float(w);
}

float SdlFonts::LineHeight(FontFile font, int px) {
  TTF_Font* f = Get(font, px);
  return f ? float(TTF_FontHeight(f)) : fallback_.LineHeight(font, px);
}

SdlTextCache::~SdlTextCache() {
  for (auto& [k, e] : lines_)
    if (e.line.texture) SDL_DestroyTexture(e.line.texture);
}

const SdlTextCache::Line& SdlTextCache::Get(FontFile file, int px, int outline, const std::string& text) {
  // The text comes last, so a '|' inside it cannot be mistaken for a separator of the numeric
  // fields.
  std::string key = std::to_string(int(file)) + '|' + std::to_string(px) + '|' + std::to_string(outline) + '|' + text;
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    it->second.lastUsed = frame_;
    return it->second.line;
  }
  Entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = fonts_.Get(file, px, outline)) {
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      e.line.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.line.width = s->w;
      e.line.height = s->h;
      SDL_FreeSurface(s);
      if (e.line.texture) {
        SDL_SetTextureBlendMode(e.line.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.line.texture, SDL_ScaleModeLinear);
      }
    }
  }
  // Stored even without a texture, so a line that cannot be made is not rendered again on each
  // draw.
  return lines_.emplace(std::move(key), e).first->second.line;
}

void SdlTextCache::EndFrame() {
  ++frame_;
  constexpr std::size_t kKeep = 512;
  constexpr std::uint64_t kIdleFrames = 120;
  // Up to 512 lines nothing is dropped, however old. Above that, lines used within the last 120
  // frames still stay, so the cache can remain larger than 512.
  if (lines_.size() <= kKeep) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.lastUsed > kIdleFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(it->second.line.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
