/*
 * Stamps each JSON object with the wall-clock time and appends it as one line, opening and closing
 * the file for every call.
 */
#include "platform/host/events_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"

namespace eng {

EventsFile::EventsFile(std::filesystem::path path) : path_(std::move(path)) {
  std::error_code ec;
  // On error file_size returns the largest value, which passes the size test, so ec is checked
  // after it; a missing file is not renamed.
  if (std::filesystem::file_size(path_, ec) > kRotateBytes && !ec) {
    auto old = path_;
    old += ".old";
    std::filesystem::rename(path_, old, ec);
  }
}

void EventsFile::Append(nlohmann::json line) {
  using namespace std::chrono;
  line["time_ms"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  const std::string text = line.dump() + "\n";
  std::lock_guard lock(mutex_);
  std::error_code ec;
  if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), ec);
  // One write of the whole line with O_APPEND: lines from several workers never interleave.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  // A short write counts as a failure too, and warned_ limits the log to one warning.
  bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  if (fd >= 0) ::close(fd);
  if (!ok && !warned_) {
    warned_ = true;
    Log::Warning("Cannot append to {}", path_.string());
  }
}

}  // namespace eng
