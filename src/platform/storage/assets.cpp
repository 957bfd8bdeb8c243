/*
 * Finds text assets by path and reads them with a size limit. Locate checks the path, then
 * searches the overlays in order and the base folder last; Find and ReadText both go through it.
 * The two LoadText forms wrap ReadText and differ in how they log a failure. The roots sit in one
 * process-wide object that the setters and Reset change, so a change applies to later lookups.
 */
#include "platform/storage/assets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"

#ifndef CUBRESCUE_SOURCE_DIR
#define CUBRESCUE_SOURCE_DIR "."
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

struct AssetRoots {
  std::vector<fs::path> overlays;
  std::optional<fs::path> base;  // unset: from the environment or the source tree
};

// A function-local static is built on first use, so the roots are ready even for calls made during
// static initialisation.
AssetRoots& R() {
  static AssetRoots roots;
  return roots;
}

constexpr std::array<std::string_view, 3> kSuffixes{".txt", ".json", ""};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<fs::path> FindIn(const fs::path& root, std::string_view path) {
  std::error_code ec;
  for (const auto suffix : kSuffixes) {
    fs::path candidate = root / fs::path(path);
    // Appends to the name instead of replacing an extension: "v1.2" becomes "v1.2.txt", not
    // "v1.txt".
    candidate += suffix;
    // With the error_code a folder that is missing or unreadable counts as not found instead of
    // throwing.
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

// Overlays first, then the base folder; `refused` tells a refused path from a missing one.
std::optional<fs::path> Locate(std::string_view path, bool& refused) {
  refused = !IsSafeAssetPath(path);
  if (refused) {
    Log::Error("Asset path refused (it leaves the asset folders): \"{}\"", path);
    return std::nullopt;
  }
  // One root is tried with its three suffixes before the next, so "12.json" in an overlay wins
  // over "12.txt" in the base folder.
  for (const auto& overlay : R().overlays)
    if (auto found = FindIn(overlay, path)) return found;
  return FindIn(Assets::BaseRoot(), path);
}

}  // namespace

bool IsSafeAssetPath(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  if (path.front() == '/' || path.front() == '\\') return false;
  if (fs::path(path).has_root_name()) return false;
  // Backslashes count as separators too, so "..\x" is refused on every platform.
  std::size_t start = 0;
  // Whole segments are compared, so "a..b" passes. For "a/.." the segments are "a" (0 to 1) and
  // ".." (2 to 4), and the second refuses it. The last segment ends at path.size(), which puts
  // start past the end and stops the loop.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

void Assets::SetRoots(std::vector<fs::path> overlays) { R().overlays = std::move(overlays); }

void Assets::SetBaseRoot(fs::path base) { R().base = std::move(base); }

fs::path Assets::BaseRoot() {
  if (R().base) return *R().base;
  const char* env = std::getenv("CUBRESCUE_ASSETS");
  // A variable that is set but empty counts as unset.
  if (env && *env) return env;
  return fs::path(CUBRESCUE_SOURCE_DIR) / "assets";
}

std::optional<fs::path> Assets::Find(std::string_view path) {
  bool refused = false;
  return Locate(path, refused);
}

FileRead Assets::ReadText(std::string_view path, std::size_t maxBytes) {
  bool refused = false;
  const auto file = Locate(path, refused);
  if (!file) {
    // No status is set here, so a fresh FileRead has to mean Missing for both LoadText forms to
    // branch correctly.
    FileRead missing;
    missing.error = refused ? "the path leaves the asset folders" : "no such asset";
    return missing;
  }
  FileRead read = ReadFileLimited(*file, maxBytes);
  if (read.ok() && read.bytes.starts_with(kByteOrderMark)) read.bytes.erase(0, kByteOrderMark.size());
  return read;
}

std::optional<std::string> Assets::LoadText(std::string_view path, std::size_t maxBytes) {
  FileRead read = ReadText(path, maxBytes);
  switch (read.status) {
    case ReadStatus::Ok: return std::move(read.bytes);
    case ReadStatus::Missing:
      // Locate has already logged a refused path, so the warning is kept for files that are really
      // absent.
      if (IsSafeAssetPath(path)) Log::Warning("Asset not found: \"{}\"", path);
      return std::nullopt;
    case ReadStatus::TooLarge:
    case ReadStatus::Failed:
      Log::Error("Asset \"{}\" not loaded: {}", path, read.error);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> Assets::LoadText(std::string_view path, std::size_t maxBytes,
                                            std::string_view otherwise) {
  FileRead read = ReadText(path, maxBytes);
  if (read.ok()) return std::move(read.bytes);
  // Missing covers two cases, so the path is checked again to tell an absent file from a refused
  // path.
  const std::string why = read.status != ReadStatus::Missing ? read.error
                          : IsSafeAssetPath(path)              ? "the asset is missing"
                                                               : "the path is refused";
  Log::Error("{}: {}; {}", path, why, otherwise);
  return std::nullopt;
}

void Assets::Reset() { R() = AssetRoots{}; }

}  // namespace eng
