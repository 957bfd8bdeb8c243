#pragma once
// The keeper of the save file: one record per level, made on first ask, kept across scenes.
// Init() reads "save.json" from the data folder (writing an empty one first when there is none);
// GetData(level) grows the list up to that level; Save() replaces the file atomically, keeping
// the previous one as "save.json.bak". Disabling the keeper (the application's exit) saves.
//
// A damaged save file (not JSON, not ours, too large) is never overwritten: it is set aside as
// "save.json.corrupt-<n>" with one log line, and the game goes on with the last good copy
// ("save.json.bak") when that one reads, else with no records. A file the system will not let
// us read (permissions, an I/O error) may be fine once the error has passed: it stays where it
// is, untouched, and this run plays with no records and saves nothing (one warning).
#include <filesystem>
#include <vector>

#include "economy/save_file.h"
#include "ui/mono_sington.h"

namespace cub {

class LevelExtraData : public MonoSington<LevelExtraData> {
 public:
  /// "<data folder>/save.json".
  static std::filesystem::path SaveFilePath();

  void Init() override;
  /// Record `level` (1 or more), appending fresh records until the list has that many.
  DataLevel& GetData(int level);
  /// Writes every record to the file, replacing it. False (with a log line) when it could not,
  /// and false without one in a run whose file could not be read.
  bool Save();
  /// The records as held now.
  const std::vector<DataLevel>& levels() const { return levels_; }

  void OnDisable() override;

 private:
  void Load();
  std::vector<DataLevel> levels_;
  bool loaded_ = false;
  // A damaged file that could not be set aside stays where it is, unwritten.
  bool keepFile_ = false;
  // The file could not be read this run: Save() writes nothing.
  bool readOnly_ = false;
};

}  // namespace cub
