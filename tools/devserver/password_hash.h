#pragma once
// Passwords at rest: PBKDF2-HMAC-SHA256 with a random 16-byte salt per account. Only the salt and
// the derived hash are stored; a password is compared in constant time.
#include <string>
#include <string_view>

namespace devserver {

struct PasswordHash {
  std::string saltHex;
  std::string hashHex;
  int iterations = 0;
};

inline constexpr int kPasswordIterations = 100000;

/// Random bytes from OpenSSL, as lower-case hex (2 characters a byte).
std::string RandomHex(int bytes);
PasswordHash HashPassword(std::string_view password, int iterations = kPasswordIterations);
bool VerifyPassword(std::string_view password, const PasswordHash& stored);

}  // namespace devserver
