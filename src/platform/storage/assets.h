#pragma once
// Text assets found by path without extension: "Levels/12" is "<root>/Levels/12.txt" (then
// ".json", then the exact name). Overlay folders (--assets-dir) are searched before the base
// folder. Asset paths can come from data files, so paths that would leave the roots are refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  /// The text of the asset (a leading UTF-8 byte-order mark removed), or nullopt with a
  /// warning naming the path when it is missing.
  static std::optional<std::string> LoadText(std::string_view path);
  /// No overlays, default base folder (tests).
  static void Reset();
};

/// True when `path` stays inside an asset root: relative, no ".." segment, no NUL.
bool IsSafeAssetPath(std::string_view path);

}  // namespace eng
