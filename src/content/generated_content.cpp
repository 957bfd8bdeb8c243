#include "content/generated_content.h"

#include "content/art/art_library.h"
#include "content/sound/sound_library.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"
#include "platform/render/picture.h"

namespace cub {

float PixelsPerUnitFor(const std::string&) {
  // Bubbles too are placed at 100 pixels per unit. The bubble template is
  // scaled by 0.55 (content/templates_field.h), which its colliders need, and that draws the
  // 122-pixel sphere 0.67 across: one grid cell.
  return 100.f;
}

std::shared_ptr<eng::PictureLibrary> GeneratedPictures() {
  static std::shared_ptr<eng::PictureLibrary> lib = [] {
    auto l = std::make_shared<eng::PictureLibrary>();
    for (auto& [name, bitmap] : art::BuildAll()) {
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
    for (auto& [name, data] : sound::BuildAll()) l->Add(name, std::move(data));
    return l;
  }();
  return lib;
}

void AttachGeneratedContent(eng::World& world) {
  world.SetService(GeneratedPictures());
  world.SetService(GeneratedSounds());
}

}  // namespace cub
