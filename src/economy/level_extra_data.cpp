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
std::optional<CustomLevelsData> ReadSaveFile(const fs::path& file, std::string& why) {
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
    case eng::ReadStatus::Failed: why = "it cannot be read: " + read.error; break;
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
  if (!fs::exists(file, ec) && !fs::exists(BackupOf(file), ec)) {
    levels_.clear();
    Save();  // a first start gets an empty file, as the game has always written one
    return;
  }
  std::string why;
  if (fs::exists(file, ec)) {
    if (auto data = ReadSaveFile(file, why)) {
      levels_ = std::move(data->levels);
      return;
    }
  } else {
    why = "it is missing";  // a write stopped between keeping the backup and the rename
  }
  // Unusable: keep it for a look later, and never write over it.
  std::string kept;
  if (fs::exists(file, ec)) {
    if (auto aside = eng::SetAsideCorrupt(file)) {
      kept = ", kept as " + aside->filename().string();
    } else {
      keepFile_ = true;
      kept = ", left in place and not written again";
    }
  }
  std::string backupWhy;
  if (auto backup = fs::exists(BackupOf(file), ec) ? ReadSaveFile(BackupOf(file), backupWhy) : std::nullopt) {
    levels_ = std::move(backup->levels);
    eng::Log::Warning("Save file {} is unusable ({}){}; using the last good copy {} ({} levels)", file.string(), why,
                      kept, BackupOf(file).filename().string(), levels_.size());
    return;
  }
  levels_.clear();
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
