/*
 * Hashes a byte string in one pass through OpenSSL's EVP digest calls and spells the result as hex
 * text.
 */
#include "platform/net/md5.h"

#include <openssl/evp.h>

#include <memory>

namespace eng {

std::string Md5Hex(std::string_view bytes) {
  // OpenSSL 3 deprecates MD5(); the EVP interface is the supported way.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed allocation or digest step gives an empty string instead of a digest.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first, so 0x0A gives "0a".
    out.push_back(kHex[digest[i] >> 4]);
    out.push_back(kHex[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace eng
