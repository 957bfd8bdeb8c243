#pragma once
// "events.jsonl" in the data folder: what the stand-in SDKs would have sent, one JSON object a
// line, so a developer (and a test) can see it. Lines are appended whole, from any thread; the
// file is readable by its owner only. It does not grow without end: a file over kRotateBytes
// when the game starts becomes "events.jsonl.old" (replacing the one before) and a new one begins.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class EventsFile {
 public:
  static constexpr std::string_view kFileName = "events.jsonl";
  static constexpr std::uintmax_t kRotateBytes = 4u << 20;

  explicit EventsFile(std::filesystem::path path);
  const std::filesystem::path& path() const { return path_; }
  /// Appends line (an object; "time_ms" is added) as one line. A failed write logs a warning once.
  void Append(nlohmann::json line);

 private:
  std::filesystem::path path_;
  std::mutex mutex_;
  bool warned_ = false;
};

}  // namespace eng
