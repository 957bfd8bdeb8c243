// The protocol's digest and the query encoding, against published vectors.
#include <gtest/gtest.h>

#include "platform/net/md5.h"
#include "platform/net/url_encoding.h"

namespace {

// The empty input digests padding alone, and the 80-character one is longer than MD5's 64-byte
// block, so it also checks that state carries over from one block to the next.
TEST(Md5Hex, MatchesTheRfc1321TestSuite) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : cases) EXPECT_EQ(eng::Md5Hex(input), digest) << '"' << input << '"';
}

TEST(Md5Hex, DigestsUtf8BytesAsGiven) {
  // "熊" is E7 86 8A in UTF-8; the digest is of those three bytes.
  EXPECT_EQ(eng::Md5Hex("\xE7\x86\x8A"), eng::Md5Hex(std::string("\xE7\x86\x8A", 3)));
  // An MD5 digest is 16 bytes, written as two hex digits each.
  EXPECT_EQ(eng::Md5Hex("\xE7\x86\x8A").size(), 32u);
}

// A space becomes %20 rather than a plus, and a literal plus becomes %2B, so the two cannot be
// confused. The percent sign is escaped too: "100%" gives "100%25". Hex digits are upper case, and
// non-ASCII text is encoded byte by byte.
TEST(PercentEncode, KeepsUnreservedAndEncodesEverythingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"Desktop x86_64", "Desktop%20x86_64"},
      {"a&b=c+d", "a%26b%3Dc%2Bd"},
      {"AZaz09-._~", "AZaz09-._~"},
      {"100%", "100%25"},
      {"/?#[]@", "%2F%3F%23%5B%5D%40"},
      {"\xE7\x86\x8A", "%E7%86%8A"},
      {"", ""},
  };
  for (const auto& [input, encoded] : cases) EXPECT_EQ(eng::PercentEncode(input), encoded) << '"' << input << '"';
}

}  // namespace
