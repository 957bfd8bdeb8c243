#include "content/generated_content.h"

#include "content/art/art_library.h"
#include "content/content_cache.h"
#include "content/content_key.h"
#include "content/sound/sound_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/render/picture.h"

namespace cub {

float PixelsPerUnitFor(const std::string&) {
  // Bubbles too are placed at 100 pixels per unit. The bubble template is
  // scaled by 0.55 (content/templates_field.h), which its colliders need, and that draws the
  // 122-pixel sphere 0.67 across: one grid cell.
  return 100.f;
}

namespace {

std::filesystem::path CacheFile(const char* name) {
  const std::filesystem::path folder = eng::Device::CacheFolder();
  return folder.empty() ? folder : folder / name;
}

// What `make` returns, read from the cache file when it holds what these generators make, else
// made and stored there for the next start.
template <class Read, class Write, class Make>
auto Cached(const char* fileName, Read read, Write write, Make make) {
  const std::filesystem::path file = CacheFile(fileName);
  if (!file.empty())
    if (auto cached = read(file, CUBRESCUE_CONTENT_KEY)) return std::move(*cached);
  auto made = make();
  if (!file.empty()) write(file, CUBRESCUE_CONTENT_KEY, made);
  return made;
}

}  // namespace

std::shared_ptr<eng::PictureLibrary> GeneratedPictures() {
  static std::shared_ptr<eng::PictureLibrary> lib = [] {
    auto l = std::make_shared<eng::PictureLibrary>();
    for (auto& [name, bitmap] : Cached("pictures.bin", ReadCachedPictures, WriteCachedPictures, art::BuildAll)) {
      eng::PictureDef def;
      def.pixelsPerUnit = PixelsPerUnitFor(name);
      l->Add(name, std::move(bitmap), def);
    }
    return l;
  }();
  return lib;
}

std::shared_ptr<eng::AudioClipLibrary> GeneratedSounds() {
  static std::shared_ptr<eng::AudioClipLibrary> lib = [] {
    auto l = std::make_shared<eng::AudioClipLibrary>();
    for (auto& [name, data] : Cached("sounds.bin", ReadCachedSounds, WriteCachedSounds, sound::BuildAll))
      l->Add(name, std::move(data));
    return l;
  }();
  return lib;
}

void AttachGeneratedContent(eng::World& world) {
  world.SetService(GeneratedPictures());
  world.SetService(GeneratedSounds());
}

}  // namespace cub
