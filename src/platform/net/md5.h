#pragma once
// MD5 (RFC 1321) as the back-end protocol signs with it. Not a protection of anything by itself:
// only the protocol's signature format.
#include <string>
#include <string_view>

namespace eng {

/// The 32 lower-case hexadecimal characters of the MD5 digest of bytes.
std::string Md5Hex(std::string_view bytes);

}  // namespace eng
