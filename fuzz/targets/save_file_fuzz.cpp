// The save file reader (economy/save_file.h): records it reads come back unchanged through a
// write and a read.
#include "economy/save_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  std::string why;
  const auto first = cub::DecodeSaveFile(fuzz::Text(data, size), &why);
  if (!first) {
    Require(!why.empty(), "a refusal says why");
    return 0;
  }
  const auto again = cub::DecodeSaveFile(cub::EncodeSaveFile(*first));
  Require(again && again->levels == first->levels, "records come back unchanged");
  return 0;
}
