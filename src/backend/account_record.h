#pragma once
// The stored account record: the whole text of a successful quick-registration answer,
// "ok:<not read>:<user id>:<user name>:<password>[:...]". The password is kept as a SecretText.
#include <optional>
#include <string>
#include <string_view>

#include "config/secret_text.h"

namespace cub {

struct AccountRecord {
  std::string userId;
  std::string userName;
  SecretText password;

  /// True when answer is a registration success: its first ":" element is exactly "ok".
  static bool IsRegistration(std::string_view answer);
  /// The record's elements 2, 3 and 4; nullopt when it has fewer than five elements.
  static std::optional<AccountRecord> Parse(std::string_view record);
};

}  // namespace cub
