#include "economy/level_extra_data.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/storage/data_files.h"

namespace cub {
namespace {

namespace fs = std::filesystem;

fs::path BackupOf(const fs::path& file) { return eng::WithSuffix(file, ".bak"); }

// The file's records, or nullopt with the reason when it is there but cannot be used.
// `unreadable` tells a file the system would not let us read (permissions, an I/O error) from
// one that was read and is damaged: the first may be fine once the error has passed.
std::optional<CustomLevelsData> ReadSaveFile(const fs::path& file, std::string& why, bool& unreadable) {
  unreadable = false;
  std::error_code ec;
  if (fs::is_directory(file, ec)) {
    why = "it is a folder";
    return std::nullopt;
  }
  eng::FileRead read = eng::ReadFileLimited(file, kMaxSaveFileBytes);
  switch (read.status) {
    case eng::ReadStatus::Ok: return DecodeSaveFile(read.bytes, &why);
    case eng::ReadStatus::Missing: why = "it is missing"; break;
    case eng::ReadStatus::TooLarge: why = "it is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes"; break;
    case eng::ReadStatus::Failed:
      why = read.error;
      unreadable = true;
      break;
  }
  return std::nullopt;
}

}  // namespace

fs::path LevelExtraData::SaveFilePath() { return eng::Device::DataFolder() / "save.json"; }

void LevelExtraData::Init() { Load(); }

void LevelExtraData::Load() {
  loaded_ = true;
  const fs::path file = SaveFilePath();
  std::error_code ec;
  const bool there = fs::exists(file, ec);
  std::string why;
  // Not even its kind can be told (an I/O error, a loop of links): as good as unreadable.
  bool unreadable = bool(ec);
  if (unreadable) {
    why = ec.message();
  } else if (!there && !fs::exists(BackupOf(file), ec)) {
    levels_.clear();
    Save();  // a first start gets an empty file, as the game has always written one
    return;
  } else if (!there) {
    why = "it is missing";  // a write stopped between keeping the backup and the rename
  } else if (auto data = ReadSaveFile(file, why, unreadable)) {
    levels_ = std::move(data->levels);
    return;
  }
  if (unreadable) {
    // Not damaged, only out of reach now: it is neither set aside nor written over, and this
    // run plays without records (what it earns is not saved).
    levels_.clear();
    readOnly_ = true;
    eng::Log::Warning("Save file {} cannot be read ({}); playing this run with no level records and leaving the file "
                      "as it is",
                      file.string(), why);
    return;
  }
  // Damaged: keep it for a look later, and never write over it.
  std::string kept;
  if (fs::exists(file, ec)) {
    if (auto aside = eng::SetAsideCorrupt(file)) {
      kept = ", kept as " + aside->filename().string();
    } else {
      keepFile_ = true;
      kept = ", left in place and not written again";
    }
  }
  const fs::path backupFile = BackupOf(file);
  std::string backupWhy;
  bool backupUnreadable = false;
  if (auto backup = fs::exists(backupFile, ec) ? ReadSaveFile(backupFile, backupWhy, backupUnreadable) : std::nullopt) {
    levels_ = std::move(backup->levels);
    eng::Log::Warning("Save file {} is unusable ({}){}; using the last good copy {} ({} levels)", file.string(), why,
                      kept, backupFile.filename().string(), levels_.size());
    return;
  }
  levels_.clear();
  if (backupUnreadable) {
    // The next save would replace the last good copy, which may read again later.
    readOnly_ = true;
    eng::Log::Warning("Save file {} is unusable ({}){}, and its last good copy {} cannot be read ({}); playing this "
                      "run with no level records and saving nothing",
                      file.string(), why, kept, backupFile.filename().string(), backupWhy);
    return;
  }
  eng::Log::Warning("Save file {} is unusable ({}){}; starting with no level records", file.string(), why, kept);
}

DataLevel& LevelExtraData::GetData(int level) {
  if (!loaded_) Load();
  if (level < 1) {
    eng::Log::Warning("LevelExtraData: level {} asked for; level numbers start at 1", level);
    level = 1;
  }
  if (levels_.size() < std::size_t(level)) levels_.resize(std::size_t(level));
  return levels_[std::size_t(level) - 1];
}

bool LevelExtraData::Save() {
  const fs::path file = SaveFilePath();
  if (readOnly_) return false;  // said once, at the start
  if (keepFile_) {
    eng::Log::Error("Save file {} is damaged and could not be set aside; not writing over it", file.string());
    return false;
  }
  return eng::WriteFileAtomic(file, EncodeSaveFile({levels_}), BackupOf(file));
}

void LevelExtraData::OnDisable() {
  if (loaded_) Save();
}

}  // namespace cub
