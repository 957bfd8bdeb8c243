#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "platform/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

struct Entry {
  FolderLock state = FolderLock::Unavailable;
  int fd = -1;  // the open lock file while Owned
  std::set<std::string> written;  // file names written since the lock was taken
};

std::map<fs::path, Entry>& Locks() {
  static std::map<fs::path, Entry> locks;
  return locks;
}

// One name per folder, however it was spelled ("data", "./data/", a link to it).
fs::path KeyOf(const fs::path& folder) {
  std::error_code ec;
  fs::path key = fs::weakly_canonical(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) key = fs::absolute(folder, ec).lexically_normal();
  return key;
}

void CreateFolder(const fs::path& folder) {
  std::error_code ec;
  if (fs::exists(folder, ec)) return;
  fs::create_directories(folder, ec);
  // The folder holds the account record: keep it to its owner when it is ours to make.
  if (!ec) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
}

std::string HolderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  std::string pid(buf, n > 0 ? std::size_t(n) : 0);
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
  return pid.empty() ? std::string("unknown") : pid;
}

Entry Take(const fs::path& folder) {
  CreateFolder(folder);
  const fs::path file = folder / ".lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Warning("Cannot lock data folder {} ({}): another copy of the game could write it at "
                 "the same time",
                 folder.string(), std::strerror(errno));
    return {FolderLock::Unavailable, -1};
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    if (err == EWOULDBLOCK) {
      Log::Warning("Data folder {} is in use by another copy of the game (process {}); this one "
                   "runs without saving",
                   folder.string(), HolderOf(fd));
      ::close(fd);
      return {FolderLock::HeldByOther, -1};
    }
    Log::Warning("Cannot lock data folder {} ({}): another copy of the game could write it at "
                 "the same time",
                 folder.string(), std::strerror(err));
    ::close(fd);
    return {FolderLock::Unavailable, -1};
  }
  // The holder's process id, for the message the next copy gives.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
    Log::Debug("Cannot note the process id in {}: {}", file.string(), std::strerror(errno));
  return {FolderLock::Owned, fd};
}

}  // namespace

FolderLock LockDataFolder(const fs::path& folder) {
  const fs::path key = KeyOf(folder);
  auto& locks = Locks();
  if (const auto it = locks.find(key); it != locks.end()) return it->second.state;
  const Entry entry = Take(folder);
  // The key again: the folder may only exist now, and a link in it resolves differently.
  locks[KeyOf(folder)] = entry;
  if (KeyOf(folder) != key) locks[key] = {entry.state, -1, {}};
  return entry.state;
}

std::optional<FolderLock> DataFolderLockState(const fs::path& folder) {
  const auto& locks = Locks();
  const auto it = locks.find(KeyOf(folder));
  if (it == locks.end()) return std::nullopt;
  return it->second.state;
}

bool FirstWriteSinceLocked(const fs::path& file) {
  auto& locks = Locks();
  const auto it = locks.find(KeyOf(file.parent_path()));
  if (it == locks.end() || it->second.state != FolderLock::Owned) return false;
  return it->second.written.insert(file.filename().string()).second;
}

void UnlockDataFolders() {
  for (auto& [folder, entry] : Locks())
    if (entry.fd >= 0) ::close(entry.fd);  // closing the last descriptor releases the lock
  Locks().clear();
}

}  // namespace eng
