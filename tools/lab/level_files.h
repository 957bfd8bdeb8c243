#pragma once
// The levels the lab is given: a number names a shipped level (assets/Levels/N.txt), anything
// else is a level file. A file is run through a temporary asset overlay that holds it as
// Levels/<K>.txt, K being its file name when that is a level number and 1 otherwise (the level
// number decides which tutorial card shows).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game_process.h"

namespace lab {

struct LevelFile {
  std::string name;            // as shown in tables and lint lines ("13", "fixtures/walled.txt")
  std::filesystem::path path;  // the level text
  int number = 1;              // the --level number it is played as
  bool shipped = false;        // a shipped level: played without an overlay
};

/// The level text file of a shipped level number.
std::filesystem::path ShippedLevelPath(int number);

/// Resolves each argument; on a missing level or file sets `error` ("level 77: no such level
/// (assets/Levels/77.txt)") and returns nullopt.
std::optional<std::vector<LevelFile>> ResolveLevels(const std::vector<std::string>& args, std::string& error);

/// The level files (*.txt) of a folder, numbered ones first in number order, then the rest by
/// name; an error when the folder cannot be read.
std::optional<std::vector<LevelFile>> LevelsInFolder(const std::filesystem::path& dir, std::string& error);

/// Reads a level text (at most the reader's size limit); nullopt with `error` when unreadable.
std::optional<std::string> ReadLevelFile(const std::filesystem::path& path, std::string& error);

/// Temporary overlays for level files, removed with this object.
class Overlays {
 public:
  Overlays() = default;
  Overlays(const Overlays&) = delete;
  Overlays& operator=(const Overlays&) = delete;
  ~Overlays();
  /// The run target of a level: shipped levels run as they are; a file gets an overlay.
  std::optional<RunTarget> Target(const LevelFile& level, std::string& error);

 private:
  std::vector<std::filesystem::path> dirs_;
};

}  // namespace lab
