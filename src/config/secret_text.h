#pragma once
// A text that must never reach a log line, a report or a crash text (the back-end's signing key,
// an account password). It has no formatter and no stream output, so passing one to the log does
// not compile; the value is read only where it is sent or signed, through reveal().
#include <string>
#include <utility>

namespace cub {

class SecretText {
 public:
  SecretText() = default;
  explicit SecretText(std::string value) : value_(std::move(value)) {}
  const std::string& reveal() const { return value_; }
  bool empty() const { return value_.empty(); }

 private:
  std::string value_;
};

}  // namespace cub
