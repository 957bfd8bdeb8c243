/*
 * Makes pictures from bitmaps, files them by name and samples their colours. Add wraps a bitmap in
 * a new texture, AddRegion points at part of an existing one, and both end in Store, which applies
 * the settings and registers the result.
 */
#include "platform/render/picture.h"

#include <atomic>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace eng {

std::uint32_t NewTextureId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

Color Picture::SampleBilinear(float u, float v) const {
  if (!texture || texture->pixels.Empty() || rect.w <= 0 || rect.h <= 0) return Color::Clear();
  const Bitmap& bm = texture->pixels;
  // Texel centres: u = 0 is the left edge of the first column.
  float fx = rect.x + mathf::Clamp01(u) * rect.w - 0.5f;
  // Bitmap rows run from the top while v runs from the bottom, hence the flip. The half texel puts
  // samples on texel centres: in a region 4 wide at x 0, u = 0.5 gives fx = 1.5, an even mix of
  // columns 1 and 2.
  float fy = rect.y + (1 - mathf::Clamp01(v)) * rect.h - 0.5f;
  // Clamping to the region keeps neighbouring atlas cells from bleeding in at the edges; texel
  // clamps again to the bitmap for regions that reach past it.
  auto clampX = [&](int x) { return std::clamp(x, int(rect.x), int(rect.x + rect.w) - 1); };
  auto clampY = [&](int y) { return std::clamp(y, int(rect.y), int(rect.y + rect.h) - 1); };
  int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
  float tx = fx - float(x0), ty = fy - float(y0);
  auto texel = [&](int x, int y) {
    const std::uint8_t* p = bm.At(std::clamp(clampX(x), 0, bm.width - 1), std::clamp(clampY(y), 0, bm.height - 1));
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  };
  Color top = Color::Lerp(texel(x0, y0), texel(x0 + 1, y0), tx);
  Color bottom = Color::Lerp(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(top, bottom, ty);
}

PictureRef PictureLibrary::Store(std::string name, std::shared_ptr<Picture> pic, const PictureDef& def) {
  pic->name = name;
  pic->pixelsPerUnit = def.pixelsPerUnit;
  pic->pivot = def.pivot;
  pic->border = def.border;
  // The check must come before the map gets the name, or a new name would not be listed. A
  // replaced name keeps its first place, and holders of the old picture keep that one.
  if (!byName_.contains(name)) order_.push_back(name);
  byName_[std::move(name)] = pic;
  return pic;
}

PictureRef PictureLibrary::Add(std::string name, Bitmap pixels, const PictureDef& def) {
  auto tex = std::make_shared<Texture>();
  // A fresh id even for a reused name makes backends, which key uploads by id, take the new
  // pixels.
  tex->id = NewTextureId();
  tex->name = name;
  tex->pixels = std::move(pixels);
  auto pic = std::make_shared<Picture>();
  pic->rect = {0, 0, float(tex->pixels.width), float(tex->pixels.height)};
  pic->texture = std::move(tex);
  return Store(std::move(name), std::move(pic), def);
}

PictureRef PictureLibrary::AddRegion(std::string name, const PictureRef& of, Rect region, const PictureDef& def) {
  if (!of) {
    Log::Warning("Picture \"{}\" has no source picture", name);
    return nullptr;
  }
  // The copy shares the source's texture, but Store then overwrites pixels per unit, pivot and
  // border from def, so none of these carry over. The region is in texture pixels, not relative to
  // the source's rect.
  auto pic = std::make_shared<Picture>(*of);
  pic->rect = region;
  return Store(std::move(name), std::move(pic), def);
}

PictureRef PictureLibrary::Find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  Log::Warning("Picture \"{}\" not found", name);
  return nullptr;
}

bool PictureLibrary::Contains(std::string_view name) const { return byName_.find(name) != byName_.end(); }

PictureLibrary* PictureLibrary::Of(const World& w) { return w.Service<PictureLibrary>(); }

}  // namespace eng
