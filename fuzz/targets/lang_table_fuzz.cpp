// The language tables ("Lang/<code>", ui/lang.h), read the way the game reads them: the input
// is laid over the assets as the English table, and the translation service is made afresh.
// Slower than the pure parsers (a file per input), and the only way in.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "platform/device/device.h"
#include "platform/storage/assets.h"
#include "ui/lang.h"

namespace {

std::filesystem::path& Overlay() {
  static std::filesystem::path overlay;
  return overlay;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  std::string pattern = (std::filesystem::temp_directory_path() / "cubrescue-fuzz-lang-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  Overlay() = pattern;
  std::filesystem::create_directories(Overlay() / "Lang");
  eng::Assets::SetRoots({Overlay()});
  eng::Device::SetLanguageOverride(eng::SystemLanguage::English);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Overlay(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(Overlay() / "Lang" / "en.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  cub::Lang::Reset();
  const cub::Lang& lang = cub::Lang::Instance();
  const auto keys = lang.Keys();
  fuzz::Require(lang.Language() == "en", "the English table");
  for (const auto& key : keys) fuzz::Require(lang.Has(key), "every listed key translates");
  if (!keys.empty()) cub::TrFormat(keys.front(), {"{0}", "12", ""});
  cub::Lang::Reset();
  return 0;
}
