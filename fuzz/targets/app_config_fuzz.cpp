// The application configuration asset reader (config/app_config.h): any text, no crash; a
// record it accepts answers the per-language look-up.
#include "config/app_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto config = cub::AppConfig::Parse(std::string(fuzz::Text(data, size)));
  if (config) {
    const cub::LocalizedConfig* en = config->GetLocalizedConfig("en");
    fuzz::Require(config->localizedConfigs.empty() == (en == nullptr), "a localized entry when there are any");
  }
  return 0;
}
