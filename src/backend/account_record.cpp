/*
 * Reads an account out of a colon-separated answer by position, with one split serving both the
 * success check and the parse.
 */
#include "backend/account_record.h"

#include <vector>

namespace cub {
namespace {
// Empty elements are kept, so "a::b" gives three, and empty text gives one, which keeps front()
// valid. The views point into s.
std::vector<std::string_view> SplitAtColon(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = s.find(':', start);
    out.push_back(s.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return out;
    start = colon + 1;
  }
}
}  // namespace

bool AccountRecord::IsRegistration(std::string_view answer) { return SplitAtColon(answer).front() == "ok"; }

std::optional<AccountRecord> AccountRecord::Parse(std::string_view record) {
  const auto parts = SplitAtColon(record);
  if (parts.size() < 5) return std::nullopt;
  return AccountRecord{std::string(parts[2]), std::string(parts[3]), SecretText(std::string(parts[4]))};
}

}  // namespace cub
