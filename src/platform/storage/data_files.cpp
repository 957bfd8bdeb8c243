#include "platform/storage/data_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Writes and fsyncs the temp file; on failure removes it and logs why.
bool WriteDurably(const fs::path& tmp, std::string_view bytes) {
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Log::Error("Cannot create {}: {}", tmp.string(), std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = ok && std::fflush(f) == 0;
  ok = ok && ::fsync(::fileno(f)) == 0;
  const int err = errno;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    Log::Error("Cannot write {}: {}", tmp.string(), std::strerror(err));
    std::error_code ec;
    fs::remove(tmp, ec);
  }
  return ok;
}

// Makes the renames in a folder durable. Some file systems refuse fsync on a folder; the data
// itself is already safe then, so this only logs.
void SyncFolder(const fs::path& folder) {
  const fs::path dir = folder.empty() ? fs::path(".") : folder;
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0 || ::fsync(fd) != 0) Log::Debug("Cannot sync folder {}: {}", dir.string(), std::strerror(errno));
  if (fd >= 0) ::close(fd);
}

bool ReplaceAtomically(const fs::path& path, std::string_view bytes, const fs::path* backup) {
  std::error_code ec;
  const fs::path folder = path.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);
  const fs::path tmp = WithSuffix(path, ".tmp");
  if (!WriteDurably(tmp, bytes)) return false;
  if (backup && fs::exists(path, ec)) {
    // A crash between this rename and the next leaves no main file but a good backup, which
    // the readers of such files fall back to.
    fs::rename(path, *backup, ec);
    if (ec) Log::Warning("Cannot keep backup {}: {}", backup->string(), ec.message());
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    Log::Error("Cannot replace {}: {}", path.string(), ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buf[8192];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    Log::Error("Cannot read {}", path.string());
    return std::nullopt;
  }
  return out;
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes) {
  return ReplaceAtomically(path, bytes, nullptr);
}

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, const fs::path& backup) {
  return ReplaceAtomically(path, bytes, &backup);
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
