#pragma once
// A run of the game program in a test must not reach a reference server that happens to listen
// on the shipped configs' port (one started by the play script or a browser test, say): its
// answers give the run an A/B label and an ad list, which change what the run shows.
//   std::string cmd = "env ... " CUBRESCUE_BINARY + test::OfflineAssetsOption() + " --headless ...";
// No test overlay of the program runs holds configs of its own, so searching this one first
// hides nothing a test lays over the assets.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "support/file_helpers.h"

namespace test {

/// Writes the shipped configs, pointed at a loopback port nothing listens on, into `overlay`.
inline void WriteOfflineConfigs(const std::filesystem::path& overlay) {
  constexpr std::string_view kShippedServer = "127.0.0.1:47810", kNoServer = "127.0.0.1:1";
  for (const char* name : {"AppConfig.json", "Zendra.json"}) {
    std::string text = ReadRaw(std::filesystem::path(CUBRESCUE_SOURCE_DIR) / "assets/Configs" / name);
    for (auto at = text.find(kShippedServer); at != std::string::npos; at = text.find(kShippedServer, at))
      text.replace(at, kShippedServer.size(), kNoServer);
    WriteRaw(overlay / "Configs" / name, text);
  }
}

/// " --assets-dir <folder>" of an offline-configs overlay made once per test program and
/// removed when it ends.
inline const std::string& OfflineAssetsOption() {
  struct Overlay {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("cr-offline-configs-" + std::to_string(::getpid()));
    std::string option;
    Overlay() {
      WriteOfflineConfigs(folder);
      option = " --assets-dir '" + folder.string() + "'";
    }
    ~Overlay() {
      std::error_code ec;
      std::filesystem::remove_all(folder, ec);
    }
  };
  static const Overlay overlay;
  return overlay.option;
}

}  // namespace test
