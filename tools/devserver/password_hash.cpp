/*
 * Turns passwords into salted PBKDF2 hashes and checks them again later, with salts and hashes
 * held as hex text. HashPassword draws a salt and derives the hash; VerifyPassword repeats the
 * derivation with the stored salt and iteration count and compares the results. Failures in
 * OpenSSL's random source or derivation are thrown as runtime_error.
 */
#include "password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace devserver {
namespace {

std::string ToHex(const unsigned char* p, std::size_t n) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(kHex[p[i] >> 4]);
    out.push_back(kHex[p[i] & 0xF]);
  }
  return out;
}

std::vector<unsigned char> FromHex(std::string_view hex) {
  std::vector<unsigned char> out;
  // Expects the lower-case digits ToHex writes: "a7" becomes 10 * 16 + 7 = 167.
  auto nibble = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  return out;
}

std::string Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
  unsigned char out[32];
  if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt.data(), int(salt.size()), iterations,
                        EVP_sha256(), sizeof out, out) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return ToHex(out, sizeof out);
}

}  // namespace

std::string RandomHex(int bytes) {
  std::vector<unsigned char> buf(static_cast<std::size_t>(bytes));
  if (RAND_bytes(buf.data(), bytes) != 1) throw std::runtime_error("no random bytes");
  return ToHex(buf.data(), buf.size());
}

PasswordHash HashPassword(std::string_view password, int iterations) {
  PasswordHash h;
  h.saltHex = RandomHex(16);
  // Stored with the hash, so changing the default count leaves older hashes verifiable.
  h.iterations = iterations;
  h.hashHex = Derive(password, FromHex(h.saltHex), iterations);
  return h;
}

bool VerifyPassword(std::string_view password, const PasswordHash& stored) {
  // A record without a count loads as 0 and never matches.
  if (stored.iterations <= 0) return false;
  const std::string h = Derive(password, FromHex(stored.saltHex), stored.iterations);
  // CRYPTO_memcmp needs equal lengths, so sizes are compared first.
  return h.size() == stored.hashHex.size() && CRYPTO_memcmp(h.data(), stored.hashHex.data(), h.size()) == 0;
}

}  // namespace devserver
