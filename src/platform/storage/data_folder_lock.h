#pragma once
// One program at a time writes a data folder. Two copies of the game on one folder would
// overwrite each other's progress; the second one to start finds the lock taken, says so, and
// runs without saving. The lock is an advisory lock on "<folder>/.lock", which the system
// releases when the program ends in any way (also kill -9), so a crash never leaves it stuck.
#include <filesystem>
#include <optional>

namespace eng {

enum class FolderLock {
  Owned,        ///< this process holds the lock: it may write the folder
  HeldByOther,  ///< another program holds it: writes into the folder are refused
  Unavailable,  ///< no lock file can be made (read-only folder, ...): writes go ahead unguarded
};

/// Takes this process's lock on `folder`, creating the folder (owner access only) when it is
/// missing. Asking again for a folder already asked about gives the first answer. Logs a
/// warning naming the other program's process id when the lock is held.
FolderLock LockDataFolder(const std::filesystem::path& folder);

/// The answer LockDataFolder gave for `folder`, or nullopt when it was never asked about.
std::optional<FolderLock> DataFolderLockState(const std::filesystem::path& folder);

/// True the first time it is asked about `file` since this process took the lock on the file's
/// folder, false otherwise and when the lock is not this process's: the moment to clear what
/// an earlier run that died in the middle of a write left beside the file.
bool FirstWriteSinceLocked(const std::filesystem::path& file);

/// Releases every lock this process holds and forgets every answer, as at process start (tests).
void UnlockDataFolders();

}  // namespace eng
