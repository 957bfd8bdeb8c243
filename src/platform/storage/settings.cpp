#include "platform/storage/settings.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"
#include "platform/storage/data_folder_lock.h"
#include "platform/storage/settings_codec.h"

namespace eng {
namespace {

namespace fs = std::filesystem;
using settings_codec::Value;
using settings_codec::Values;

struct Store {
  Values values;
  fs::path file;  // empty: not bound, memory only
  bool dirty = false;
  // The main file on disk is one we loaded whole or wrote: only then may Save turn it into
  // the backup (a damaged file that could not be set aside must not replace a good backup).
  bool mainIsGood = false;
  // Saving would write over something that must be kept: a main file that could not be read,
  // or a data folder another copy of the game holds. Says why, for the one warning Save gives.
  std::string readOnly;
  bool readOnlyWarned = false;
};

Store& S() {
  static Store store;
  return store;
}

template <class T>
T Get(std::string_view key, T def) {
  const auto it = S().values.find(key);
  if (it == S().values.end()) return def;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return def;
}

std::uint32_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);  // std::bit_cast is missing from the browser build's library
  return u;
}

// Bit equality for floats, so that -0 replaces 0 and a NaN does not always count as a change.
bool Same(const Value& a, const Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return Bits(*fa) == Bits(*fb);
  return a == b;
}

void Set(std::string_view key, Value value) {
  auto& s = S();
  const auto it = s.values.find(key);
  if (it != s.values.end() && Same(it->second, value)) return;
  if (it != s.values.end()) {
    it->second = std::move(value);
  } else {
    s.values.emplace(std::string(key), std::move(value));
  }
  s.dirty = true;
}

fs::path BackupOf(const fs::path& file) { return WithSuffix(file, ".bak"); }

// A settings store far larger than any player's (64,000 keys are about 4 MB) is damage.
constexpr std::size_t kSettingsReadLimit = kDefaultReadLimit;

// Missing: no file. Good: read and decoded whole. Damaged: read (or too large to read) and not
// one whole settings object. Unreadable: there but not readable now (permissions, I/O error);
// that says nothing about its contents, so it must not be treated as damage.
enum class FileState { Missing, Good, Damaged, Unreadable };

struct Loaded {
  FileState state = FileState::Missing;
  settings_codec::Decoded decoded;
  std::string error;  // why an Unreadable or too large file was not read
};

Loaded LoadFile(const fs::path& path) {
  Loaded out;
  const FileRead read = ReadFileLimited(path, kSettingsReadLimit);
  switch (read.status) {
    case ReadStatus::Missing: return out;
    case ReadStatus::Failed:
      out.state = FileState::Unreadable;
      out.error = read.error;
      return out;
    case ReadStatus::TooLarge:
      out.state = FileState::Damaged;
      out.error = read.error;
      return out;
    case ReadStatus::Ok: break;
  }
  out.decoded = settings_codec::Decode(read.bytes);
  out.state = out.decoded.complete ? FileState::Good : FileState::Damaged;
  if (out.decoded.skipped > 0)
    Log::Warning("Settings file {}: {} malformed entries ignored", path.string(), out.decoded.skipped);
  return out;
}

void SetAside(const fs::path& path, const Loaded& loaded) {
  const auto moved = SetAsideCorrupt(path);
  Log::Warning("Settings file {} is damaged{}; set aside as {}", path.string(),
               loaded.error.empty() ? std::string() : " (" + loaded.error + ")",
               moved ? moved->string() : std::string("(could not move it)"));
}

struct Recovered {
  Values values;
  bool recovered = false;   // not from a good main file: the next Save rewrites it
  bool mainIsGood = false;  // the main file was loaded whole
  bool readOnly = false;    // the main file must not be written over
};

// A main file that exists but cannot be read is kept as it is: this run takes the backup's
// values (or none) and never saves, so the progress in the file survives until it is readable.
Recovered Unreadable(const fs::path& file, const Loaded& main) {
  Recovered out;
  out.readOnly = true;
  const fs::path backupPath = BackupOf(file);
  Loaded backup = LoadFile(backupPath);
  Log::Warning("Settings file {} cannot be read ({}); it is kept as it is and this run saves no "
               "settings{}",
               file.string(), main.error,
               backup.state == FileState::Good ? "; playing with the values of its backup" : "");
  if (backup.state == FileState::Good) out.values = std::move(backup.decoded.values);
  return out;
}

// Main file first; if it is missing or damaged the backup (the previous good file); if both
// are damaged, the entries that can still be read from the main file, else from the backup.
Recovered Recover(const fs::path& file) {
  Loaded main = LoadFile(file);
  if (main.state == FileState::Unreadable) return Unreadable(file, main);
  Recovered out;
  out.mainIsGood = main.state == FileState::Good;
  if (out.mainIsGood) {
    out.values = std::move(main.decoded.values);
    return out;
  }
  if (main.state == FileState::Damaged) SetAside(file, main);

  const fs::path backupPath = BackupOf(file);
  Loaded backup = LoadFile(backupPath);
  if (backup.state == FileState::Missing && main.state == FileState::Missing) return out;
  out.recovered = true;
  if (backup.state == FileState::Good) {
    Log::Warning("Settings loaded from backup {}", backupPath.string());
    out.values = std::move(backup.decoded.values);
    return out;
  }
  if (backup.state == FileState::Damaged) SetAside(backupPath, backup);
  if (backup.state == FileState::Unreadable)
    Log::Warning("Settings backup {} cannot be read ({}); it is kept as it is", backupPath.string(),
                 backup.error);
  Values& partial = !main.decoded.values.empty() ? main.decoded.values : backup.decoded.values;
  Log::Warning("Settings: no good copy of {}; kept {} readable values", file.string(), partial.size());
  out.values = std::move(partial);
  return out;
}

// The settings hold an account record: a file from before they were kept private loses its
// group and world access.
void MakePrivate(const fs::path& file) {
  std::error_code ec;
  const auto perms = fs::status(file, ec).permissions();
  if (ec || (perms & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none) return;
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

}  // namespace

int Settings::GetInt(std::string_view key, int def) { return Get<int>(key, def); }
void Settings::SetInt(std::string_view key, int value) { Set(key, value); }
float Settings::GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
void Settings::SetFloat(std::string_view key, float value) { Set(key, value); }
std::string Settings::GetString(std::string_view key, std::string_view def) {
  return Get<std::string>(key, std::string(def));
}
void Settings::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool Settings::HasKey(std::string_view key) { return S().values.contains(key); }

void Settings::DeleteKey(std::string_view key) {
  const auto it = S().values.find(key);
  if (it == S().values.end()) return;
  S().values.erase(it);
  S().dirty = true;
}

void Settings::DeleteAll() {
  if (S().values.empty()) return;
  S().values.clear();
  S().dirty = true;
}

bool Settings::Save() {
  auto& s = S();
  if (s.file.empty()) {
    Log::Warning("Settings.Save: no settings file opened; values kept in memory only");
    return false;
  }
  if (!s.readOnly.empty()) {
    if (!s.readOnlyWarned) Log::Warning("Settings not saved: {}", s.readOnly);
    s.readOnlyWarned = true;
    return false;
  }
  if (!s.dirty) return true;
  const std::string text = settings_codec::Encode(s.values);
  const bool written = s.mainIsGood ? WriteFileAtomic(s.file, text, BackupOf(s.file))
                                    : WriteFileAtomic(s.file, text);
  if (!written) return false;  // the main file on disk is as it was
  s.dirty = false;
  s.mainIsGood = true;
  return true;
}

void Settings::Open(const fs::path& file) {
  auto& s = S();
  if (s.dirty) Log::Warning("Settings.Open: unsaved changes dropped before loading {}", file.string());
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const FolderLock lock = LockDataFolder(folder);
  Recovered loaded = Recover(file);
  s.values = std::move(loaded.values);
  s.file = file;
  s.mainIsGood = loaded.mainIsGood;
  // After a recovery the next Save rewrites a good main file even if nothing changes.
  s.dirty = loaded.recovered;
  s.readOnly.clear();
  s.readOnlyWarned = false;
  if (lock == FolderLock::HeldByOther)
    s.readOnly = "another copy of the game holds the data folder " + folder.string();
  else if (loaded.readOnly)
    s.readOnly = file.string() + " could not be read and is kept as it is";
  if (lock == FolderLock::Owned && !loaded.readOnly) MakePrivate(file);
}

bool Settings::Writable() { return !S().file.empty() && S().readOnly.empty(); }

const fs::path& Settings::File() { return S().file; }

void Settings::Reset() {
  S() = Store{};
  UnlockDataFolders();
}

}  // namespace eng
