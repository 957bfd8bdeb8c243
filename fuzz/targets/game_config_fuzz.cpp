// The downloaded game configuration (config/game_config.h): text from the network, so any bytes
// at all; what it accepts has an alternative to choose.
#include "config/game_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto configs = cub::GameConfig::ParseConfigs(std::string(fuzz::Text(data, size)));
  if (configs) fuzz::Require(!configs->empty(), "an alternative to choose");
  return 0;
}
