#include "platform/storage/settings.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_files.h"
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

// Bit equality for floats, so that -0 replaces 0 and a NaN does not always count as a change.
bool Same(const Value& a, const Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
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

enum class FileState { Missing, Good, Damaged };

struct Loaded {
  FileState state = FileState::Missing;
  settings_codec::Decoded decoded;
};

Loaded LoadFile(const fs::path& path) {
  Loaded out;
  std::error_code ec;
  if (!fs::exists(path, ec)) return out;
  const auto text = ReadFile(path);
  if (text) out.decoded = settings_codec::Decode(*text);
  out.state = out.decoded.complete ? FileState::Good : FileState::Damaged;
  if (out.decoded.skipped > 0)
    Log::Warning("Settings file {}: {} malformed entries ignored", path.string(), out.decoded.skipped);
  return out;
}

void SetAside(const fs::path& path) {
  const auto moved = SetAsideCorrupt(path);
  Log::Warning("Settings file {} is damaged; set aside as {}", path.string(),
               moved ? moved->string() : std::string("(could not move it)"));
}

// Main file first; if it is missing or damaged the backup (the previous good file); if both
// are damaged, the entries that can still be read from the main file, else from the backup.
Values Recover(const fs::path& file, bool& recovered, bool& mainIsGood) {
  Loaded main = LoadFile(file);
  recovered = false;
  mainIsGood = main.state == FileState::Good;
  if (mainIsGood) return std::move(main.decoded.values);
  if (main.state == FileState::Damaged) SetAside(file);

  const fs::path backupPath = BackupOf(file);
  Loaded backup = LoadFile(backupPath);
  if (backup.state == FileState::Missing && main.state == FileState::Missing) return {};
  recovered = true;
  if (backup.state == FileState::Good) {
    Log::Warning("Settings loaded from backup {}", backupPath.string());
    return std::move(backup.decoded.values);
  }
  if (backup.state == FileState::Damaged) SetAside(backupPath);
  Values& partial = !main.decoded.values.empty() ? main.decoded.values : backup.decoded.values;
  Log::Warning("Settings: no good copy of {}; kept {} readable values", file.string(), partial.size());
  return std::move(partial);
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
  if (!s.dirty) return true;
  const std::string text = settings_codec::Encode(s.values);
  const bool written = s.mainIsGood ? WriteFileAtomic(s.file, text, BackupOf(s.file))
                                    : WriteFileAtomic(s.file, text);
  if (!written) {
    s.mainIsGood = false;  // the main file may have become the backup already
    return false;
  }
  s.dirty = false;
  s.mainIsGood = true;
  return true;
}

void Settings::Open(const fs::path& file) {
  auto& s = S();
  if (s.dirty) Log::Warning("Settings.Open: unsaved changes dropped before loading {}", file.string());
  bool recovered = false;
  s.values = Recover(file, recovered, s.mainIsGood);
  s.file = file;
  // After a recovery the next Save rewrites a good main file even if nothing changes.
  s.dirty = recovered;
}

const fs::path& Settings::File() { return S().file; }

void Settings::Reset() { S() = Store{}; }

}  // namespace eng
