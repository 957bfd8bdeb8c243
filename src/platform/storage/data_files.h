#pragma once
// Whole-file reads with a size limit and crash-safe writes for the files the game keeps in its
// data folder (settings, "save.json", "device_id") and reads from its assets. Paths are full
// paths; callers join them to the data folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The size limit of ReadFile: far above any file the game writes or ships (a settings store
/// of 64,000 keys is about 4 MB), far below what would stall a start.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{32} << 20;

enum class ReadStatus {
  Ok,        ///< `bytes` holds the whole file
  Missing,   ///< no file at the path (or a parent is not a folder)
  TooLarge,  ///< larger than the limit; nothing more than the limit was read
  Failed,    ///< there, but it cannot be read (permissions, I/O error, a folder)
};

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  ///< the contents when Ok
  std::string error;  ///< why, ready for a log line, when not Ok
  bool ok() const { return status == ReadStatus::Ok; }
};

/// Reads a whole file of at most `maxBytes`. A regular file's size is checked before the first
/// byte is read, and every file stops at maxBytes + 1 (a pipe or a device such as /dev/zero has
/// no size), so a huge input is refused at once. Logs nothing: the caller knows what the file is.
FileRead ReadFileLimited(const std::filesystem::path& path, std::size_t maxBytes);

/// The whole contents of a file of at most kDefaultReadLimit, or nullopt when it is missing
/// (no line), too large or cannot be read (an error line).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces `path` with `bytes` so that a crash at any moment leaves the old or the new file,
/// never a mix and never no file: writes a temporary file with a name of its own beside it
/// ("<path>.tmp-<pid>-<n>", owner read and write only), flushes and fsyncs it, renames it over
/// `path` in one step, fsyncs the folder. Creates the parent folder if needed. Refuses (false)
/// when another program holds the folder's lock (data_folder_lock.h). Returns false with an
/// error line on failure, leaving the old file as it was. Safe for two programs at once. The
/// first write of a file after this process took its folder's lock first removes what writes
/// of it that died half way left behind (RemoveLeftoverTemporaries).
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// The same, and the file being replaced is kept as `backup` first, so the previous good
/// version survives even if the new one is later found damaged. The backup is made with a
/// hard link (a copy where links are not supported) and renamed into place before the main
/// file is replaced, so there is no moment without a main file. A backup that cannot be made
/// is a warning; the main file is still replaced.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     const std::filesystem::path& backup);

/// Removes temporary files that writes of `path` (and of its backups) left behind when the
/// program died in the middle. Only call it while holding the folder's lock: without it the
/// temporary file could be another program's write in progress.
void RemoveLeftoverTemporaries(const std::filesystem::path& path);

/// Renames a damaged file to "<path>.corrupt-<n>" (first free n from 1) and returns the new
/// name, or nullopt if it could not be moved.
std::optional<std::filesystem::path> SetAsideCorrupt(const std::filesystem::path& path);

/// `path` with `suffix` appended to its file name ("a/s.json" + ".bak" = "a/s.json.bak").
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace eng
