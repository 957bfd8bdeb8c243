#pragma once
// requests.jsonl: one JSON line per request the server got, with its verdict. Password values
// are left out.
#include <filesystem>
#include <mutex>

#include <nlohmann/json.hpp>

namespace devserver {

class RequestLog {
 public:
  explicit RequestLog(std::filesystem::path file);
  const std::filesystem::path& file() const { return file_; }
  void Append(nlohmann::json line);

 private:
  std::filesystem::path file_;
  std::mutex mutex_;
};

}  // namespace devserver
