// The settings file decoder (platform/storage/settings_codec.h). Whatever it reads must come
// back unchanged through a write and a read, and a text it calls whole must hold no entry it
// could not read twice.
#include <bit>
#include <cstdint>

#include "fuzz_support.h"
#include "platform/storage/settings_codec.h"

namespace {

using eng::settings_codec::Value;

bool SameValue(const Value& a, const Value& b) {
  const float* fa = std::get_if<float>(&a);
  const float* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb) ||
                       (*fa != *fa && *fb != *fb);  // every NaN is written as "nan"
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  const auto first = eng::settings_codec::Decode(fuzz::Text(data, size));
  const auto again = eng::settings_codec::Decode(eng::settings_codec::Encode(first.values));
  Require(again.complete && again.skipped == 0, "an encoded store reads back whole");
  Require(again.values.size() == first.values.size(), "every value comes back");
  for (const auto& [key, value] : first.values) {
    const auto it = again.values.find(key);
    Require(it != again.values.end() && SameValue(it->second, value), "each value comes back unchanged");
  }
  return 0;
}
