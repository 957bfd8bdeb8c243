#pragma once
// The stored settings: one process-wide key space of int, float and text values, kept in memory
// and written to a file by Save(). Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class Settings {
 public:
  /// The int under `key`, or `def` when the key is missing or holds another type.
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int value);
  /// The float under `key`, or `def` when the key is missing or holds another type.
  static float GetFloat(std::string_view key, float def = 0.0f);
  static void SetFloat(std::string_view key, float value);
  /// The text under `key`, or `def` when the key is missing or holds another type.
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view value);
  /// True when the key holds a value of any type.
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes every value to the bound file atomically, keeping the previous file as
  /// "<file>.bak" (the file is readable by its owner only). Does nothing when nothing changed
  /// since the last load or save. Before Open, or when the store is read-only (see Open):
  /// logs a warning (once) and returns false. The app calls it at normal exit.
  static bool Save();

  /// Binds the store to `file` and loads it, replacing what is in memory, and takes the lock
  /// on its folder (data_folder_lock.h). A damaged file (read, but not one whole settings
  /// object, or larger than any store can be) is renamed to "<file>.corrupt-<n>" with a
  /// warning, and the backup (or whatever part of the file can still be read) is loaded
  /// instead. The store is read-only for this run, with a warning, when the file exists but
  /// cannot be read (it is kept untouched; the backup's values are used if it has one) or when
  /// another copy of the game holds the folder.
  static void Open(const std::filesystem::path& file);
  /// Whether Save can write: a file is bound and the store is not read-only. The save file's
  /// keeper can follow it, so that both stores of progress are kept or written together.
  static bool Writable();
  /// The bound file, or an empty path before Open.
  static const std::filesystem::path& File();
  /// Forgets every value and the binding and releases the folder lock, as at process start (tests).
  static void Reset();
};

}  // namespace eng
