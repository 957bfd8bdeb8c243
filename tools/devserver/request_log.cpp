/*
 * Stamps each entry with the wall-clock time and appends it to the log as one line, under a mutex.
 */
#include "request_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace devserver {

RequestLog::RequestLog(std::filesystem::path file) : file_(std::move(file)) {}

void RequestLog::Append(nlohmann::json line) {
  using namespace std::chrono;
  line["time_ms"] = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Invalid UTF-8 from a request is replaced instead of making dump throw.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  [[maybe_unused]] auto n = ::write(fd, text.data(), text.size());
  ::close(fd);
}

}  // namespace devserver
