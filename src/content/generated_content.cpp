#include "content/generated_content.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "ads/ad_screen_art.h"
#include "content/art/art_library.h"
#include "content/content_cache.h"
#include "content/content_key.h"
#include "content/sound/sound_library.h"
#include "economy/stored_keys.h"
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

namespace fs = std::filesystem;

constexpr auto kStaleAfter = std::chrono::hours(24 * 7);

// "<kind>-<key>.bin" in the user cache folder: builds of other generators (another build type,
// an older version) keep their own files instead of overwriting each other's at every start.
fs::path CacheFile(const char* kind, const std::string& key) {
  const fs::path folder = eng::Device::CacheFolder();
  return folder.empty() ? folder : folder / (std::string(kind) + "-" + key + ".bin");
}

// Files of other keys that no start has written for a week are removed (and the unkeyed
// "<kind>.bin" of the first cached builds).
void RemoveStale(const fs::path& file, const char* kind) {
  std::error_code ec;
  fs::remove(file.parent_path() / (std::string(kind) + ".bin"), ec);
  const std::string prefix = std::string(kind) + "-";
  const auto now = fs::file_time_type::clock::now();
  for (const auto& e : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (e.path() == file || name.rfind(prefix, 0) != 0 || e.path().extension() != ".bin") continue;
    const auto written = fs::last_write_time(e.path(), ec);
    if (!ec && now - written > kStaleAfter) fs::remove(e.path(), ec);
  }
}

// What `make` returns, read from the cache file when it holds what these generators make, else
// made and stored there for the next start.
// `key` names the generators' sources and what the player chose about them.
template <class Read, class Write, class Make>
auto Cached(const char* kind, const std::string& key, Read read, Write write, Make make) {
  const fs::path file = CacheFile(kind, key);
  if (!file.empty())
    if (auto cached = read(file, key)) return std::move(*cached);
  auto made = make();
  if (!file.empty() && write(file, key, made)) RemoveStale(file, kind);
  return made;
}

}  // namespace

std::shared_ptr<eng::PictureLibrary> GeneratedPictures() {
  static std::shared_ptr<eng::PictureLibrary> lib = [] {
    auto l = std::make_shared<eng::PictureLibrary>();
    art::ArtOptions options;
    options.colourSymbols = keys::ColourSymbols.Get() != 0;
    // Pictures with and without the symbols are cached side by side.
    const std::string key = std::string(CUBRESCUE_CONTENT_KEY) + (options.colourSymbols ? "" : "-nosymbols");
    // The ad screen's pictures are cached with them (painting them is most of a warm start's
    // work); they join the library only when the ad screen is built, as when it paints them.
    const bool cached = !CacheFile("pictures", key).empty();
    auto build = [&options, cached] {
      auto all = art::BuildAll(options);
      if (cached)
        for (auto& p : ad_art::PaintAll()) all.push_back(std::move(p));
      return all;
    };
    ad_art::Painted adPictures;
    for (auto& [name, bitmap] : Cached("pictures", key, ReadCachedPictures, WriteCachedPictures, build)) {
      if (ad_art::IsAdPicture(name)) {
        adPictures.emplace_back(name, std::move(bitmap));
        continue;
      }
      eng::PictureDef def;
      def.pixelsPerUnit = PixelsPerUnitFor(name);
      l->Add(name, std::move(bitmap), def);
    }
    ad_art::KeepPainted(std::move(adPictures));
    return l;
  }();
  return lib;
}

std::shared_ptr<eng::AudioClipLibrary> GeneratedSounds() {
  static std::shared_ptr<eng::AudioClipLibrary> lib = [] {
    auto l = std::make_shared<eng::AudioClipLibrary>();
    for (auto& [name, data] : Cached("sounds", CUBRESCUE_CONTENT_KEY, ReadCachedSounds, WriteCachedSounds, sound::BuildAll))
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
