#pragma once
// Text assets found by path without extension: "Levels/12" is "<root>/Levels/12.txt" (then
// ".json", then the exact name). Overlay folders (--assets-dir) are searched before the base
// folder. Asset paths can come from data files, so paths that would leave the roots are refused.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/data_files.h"

namespace eng {

class Assets {
 public:
  /// Overlay folders, searched in order before the base folder. Replaces earlier overlays.
  static void SetRoots(std::vector<std::filesystem::path> overlays);
  /// Replaces the base folder (default: $CUBRESCUE_ASSETS, else <source dir>/assets).
  static void SetBaseRoot(std::filesystem::path base);
  /// The base folder in use.
  static std::filesystem::path BaseRoot();
  /// The file that serves `path`, or nullopt (an error line for a refused path, no line for
  /// a missing one).
  static std::optional<std::filesystem::path> Find(std::string_view path);
  /// Size limit of a text asset unless the caller gives its own: language tables and
  /// configurations are a few kilobytes, so this only stops a runaway or hostile file.
  static constexpr std::size_t kDefaultTextLimit = std::size_t{4} << 20;

  /// The text of the asset (a leading UTF-8 byte-order mark removed), read only when it is at
  /// most `maxBytes`. Missing also stands for a refused path (which logs an error); nothing
  /// else is logged, so the caller can name what the file is for.
  static FileRead ReadText(std::string_view path, std::size_t maxBytes = kDefaultTextLimit);
  /// ReadText with a log line: the text, or nullopt with a warning naming the path when it is
  /// missing and an error when it is too large or cannot be read.
  static std::optional<std::string> LoadText(std::string_view path,
                                             std::size_t maxBytes = kDefaultTextLimit);
  /// ReadText for a content file the game can do without: the text, or nullopt with one error
  /// line "PATH: why; OTHERWISE" (otherwise says what the game uses instead).
  static std::optional<std::string> LoadText(std::string_view path, std::size_t maxBytes,
                                             std::string_view otherwise);
  /// No overlays, default base folder (tests).
  static void Reset();
};

/// True when `path` stays inside an asset root: relative, no ".." segment, no NUL.
bool IsSafeAssetPath(std::string_view path);

}  // namespace eng
