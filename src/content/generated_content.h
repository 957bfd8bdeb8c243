#pragma once
// The game's generated pictures and sounds, made once per process and attached to a world as
// its picture and clip libraries (the backends upload them when first drawn or played).
#include <memory>
#include <string>

namespace eng {
class AudioClipLibrary;
class PictureLibrary;
class World;
}  // namespace eng

namespace cub {

/// Every generated picture, made on first call and kept: read from the user cache folder when
/// a run of the same generators left them there (a few milliseconds), else painted (about a
/// tenth of a second) and stored there.
std::shared_ptr<eng::PictureLibrary> GeneratedPictures();
/// Every synthesised sound, made on first call and kept (cached on disk like the pictures).
std::shared_ptr<eng::AudioClipLibrary> GeneratedSounds();
/// Attaches both libraries to the world (World::Service<PictureLibrary>() etc.).
void AttachGeneratedContent(eng::World& world);

/// Pixels per world unit of a generated picture: 100 for every picture (bubbles get their cell
/// size from the bubble template's scale).
float PixelsPerUnitFor(const std::string& pictureName);

}  // namespace cub
