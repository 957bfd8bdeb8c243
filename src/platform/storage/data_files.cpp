#include "platform/storage/data_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/data_folder_lock.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTempMark = ".tmp-";

// Closes a descriptor on every path out of a function.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string Reason(int err) { return std::strerror(err); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(std::size_t(n));
  }
  return true;
}

// "<path>.tmp-<pid>-<n>": the process id keeps two programs apart, the counter two writes of
// one program. Callers create the name exclusively, so a name left by a dead process with the
// same id is skipped, never reused.
fs::path TemporaryName(const fs::path& path) {
  static std::atomic<unsigned> counter{0};
  return WithSuffix(path, std::string(kTempMark) + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++));
}

constexpr int kNameAttempts = 100;

std::optional<fs::path> CreateTemporary(const fs::path& path, int& fdOut) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path tmp = TemporaryName(path);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fdOut = fd;
      return tmp;
    }
    if (errno != EEXIST) {
      Log::Error("Cannot create {}: {}", tmp.string(), Reason(errno));
      return std::nullopt;
    }
  }
  Log::Error("Cannot create a temporary file beside {}: every name is taken", path.string());
  return std::nullopt;
}

// A new temporary file holding `bytes`, flushed to the disk; nullopt (and nothing left behind)
// on failure.
std::optional<fs::path> WriteTemporary(const fs::path& path, std::string_view bytes) {
  int raw = -1;
  const auto tmp = CreateTemporary(path, raw);
  if (!tmp) return std::nullopt;
  Fd fd(raw);
  bool ok = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  const int err = errno;
  ok = fd.Close() && ok;
  if (!ok) {
    Log::Error("Cannot write {}: {}", tmp->string(), Reason(err));
    std::error_code ec;
    fs::remove(*tmp, ec);
    return std::nullopt;
  }
  return tmp;
}

// Makes the renames in a folder durable. Some file systems refuse fsync on a folder; the data
// itself is already safe then, so this only logs.
void SyncFolder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0 || ::fsync(fd.get()) != 0)
    Log::Debug("Cannot sync folder {}: {}", dir.string(), Reason(errno));
}

// A temporary copy of `path` beside `backup`: a hard link where the file system has them (no
// bytes copied, and the old file's inode lives on under the backup's name after the main file
// is replaced), else a flushed copy.
std::optional<fs::path> BackupTemporary(const fs::path& path, const fs::path& backup) {
  int linkErr = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && linkErr == EEXIST; ++attempt) {
    const fs::path tmp = TemporaryName(backup);
    if (::link(path.c_str(), tmp.c_str()) == 0) {
      ::chmod(tmp.c_str(), 0600);  // an old file from before data files were kept private
      return tmp;
    }
    linkErr = errno;
  }
  if (linkErr != EPERM && linkErr != EXDEV && linkErr != ENOTSUP && linkErr != EMLINK) {
    Log::Warning("Cannot keep backup {}: {}", backup.string(), Reason(linkErr));
    return std::nullopt;
  }
  const FileRead old = ReadFileLimited(path, kDefaultReadLimit);
  if (!old.ok()) {
    Log::Warning("Cannot keep backup {}: {}", backup.string(), old.error);
    return std::nullopt;
  }
  return WriteTemporary(backup, old.bytes);
}

void KeepBackup(const fs::path& path, const fs::path& backup) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;  // nothing to keep yet
  const auto tmp = BackupTemporary(path, backup);
  if (!tmp) return;
  fs::rename(*tmp, backup, ec);
  if (ec) Log::Warning("Cannot keep backup {}: {}", backup.string(), ec.message());
  // A rename between two links of one file does nothing (the backup already is the main file
  // when an earlier write stopped after this point): the temporary name is left to remove.
  fs::remove(*tmp, ec);
}

bool RefusedByLock(const fs::path& path, const fs::path& folder) {
  const auto lock = DataFolderLockState(folder.empty() ? fs::path(".") : folder);
  if (lock != FolderLock::HeldByOther) return false;
  Log::Error("Not writing {}: another copy of the game holds the data folder", path.string());
  return true;
}

bool ReplaceAtomically(const fs::path& path, std::string_view bytes, const fs::path* backup) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (RefusedByLock(path, folder)) return false;
  if (!folder.empty()) fs::create_directories(folder, ec);
  // The first write since the folder was locked clears what a run that died mid-write left.
  if (FirstWriteSinceLocked(path)) RemoveLeftoverTemporaries(path);
  const auto tmp = WriteTemporary(path, bytes);
  if (!tmp) return false;
  if (backup) KeepBackup(path, *backup);
  fs::rename(*tmp, path, ec);
  if (ec) {
    Log::Error("Cannot replace {}: {}", path.string(), ec.message());
    fs::remove(*tmp, ec);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

FileRead ReadFileLimited(const fs::path& path, std::size_t maxBytes) {
  FileRead out;
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int err = errno;
    out.status = (err == ENOENT || err == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    out.error = "cannot open " + path.string() + ": " + Reason(err);
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.status = ReadStatus::Failed;
    out.error = "cannot read " + path.string() + ": " + Reason(errno);
    return out;
  }
  if (S_ISDIR(st.st_mode)) {
    out.status = ReadStatus::Failed;
    out.error = path.string() + " is a folder, not a file";
    return out;
  }
  const auto tooLarge = [&] {
    out.status = ReadStatus::TooLarge;
    out.error = path.string() + " is larger than the limit of " + std::to_string(maxBytes) + " bytes";
    out.bytes.clear();
    return out;
  };
  if (S_ISREG(st.st_mode) && std::uint64_t(st.st_size) > maxBytes) return tooLarge();
  if (S_ISREG(st.st_mode)) out.bytes.reserve(std::size_t(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = ReadStatus::Failed;
      out.error = "cannot read " + path.string() + ": " + Reason(errno);
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;
    if (out.bytes.size() + std::size_t(n) > maxBytes) return tooLarge();
    out.bytes.append(buf, std::size_t(n));
  }
  out.status = ReadStatus::Ok;
  return out;
}

std::optional<std::string> ReadFile(const fs::path& path) {
  FileRead read = ReadFileLimited(path, kDefaultReadLimit);
  if (read.ok()) return std::move(read.bytes);
  if (read.status != ReadStatus::Missing) Log::Error("{}", read.error);
  return std::nullopt;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  return ReplaceAtomically(path, bytes, nullptr);
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, const fs::path& backup) {
  return ReplaceAtomically(path, bytes, &backup);
}

void RemoveLeftoverTemporaries(const fs::path& path) {
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string base = path.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The main file's temporaries and those of its backups ("<name>.bak.tmp-...").
    const bool ours = name == base + ".tmp" ||  // the fixed name earlier versions used
                      (name.starts_with(base + ".") && name.find(kTempMark) != std::string::npos);
    if (!ours) continue;
    std::error_code removeError;
    fs::remove(it->path(), removeError);
    if (!removeError) Log::Debug("Removed {}, left by an interrupted write", it->path().string());
  }
}

std::optional<fs::path> SetAsideCorrupt(const fs::path& path) {
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const fs::path target = WithSuffix(path, ".corrupt-" + std::to_string(n));
    if (fs::exists(target, ec)) continue;
    fs::rename(path, target, ec);
    if (ec) {
      Log::Error("Cannot set aside {}: {}", path.string(), ec.message());
      return std::nullopt;
    }
    return target;
  }
  Log::Error("Cannot set aside {}: too many damaged copies", path.string());
  return std::nullopt;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path out = path;
  out += suffix;
  return out;
}

}  // namespace eng
