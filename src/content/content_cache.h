#pragma once
// The generated pictures and sounds kept on disk between runs, so a start reads them in a few
// milliseconds instead of painting and synthesising them again. A cache file names the key of
// the generators that made it (a hash of their sources and the compiler); a file of another
// key, a short or damaged file (a checksum covers it) reads as missing and is made again.
// Files are written to a temporary name and renamed, so a reader never sees half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/bitmap.h"

namespace cub {

using NamedBitmaps = std::vector<std::pair<std::string, eng::Bitmap>>;
using NamedSounds = std::vector<std::pair<std::string, eng::SoundData>>;

/// The pictures in `file` if it holds the ones made by generators of `key`.
std::optional<NamedBitmaps> ReadCachedPictures(const std::filesystem::path& file, std::string_view key);
/// The sounds in `file` if it holds the ones made by generators of `key`.
std::optional<NamedSounds> ReadCachedSounds(const std::filesystem::path& file, std::string_view key);
/// Writes the cache file (its folder is created); false, with a debug line, when it cannot.
bool WriteCachedPictures(const std::filesystem::path& file, std::string_view key, const NamedBitmaps& pictures);
bool WriteCachedSounds(const std::filesystem::path& file, std::string_view key, const NamedSounds& sounds);

}  // namespace cub
