#pragma once
// A run of the game program in a test must not reach a reference server that happens to listen
// on the shipped configs' port (one started by the play script or a browser test, say): its
// answers give the run an A/B label and an ad list, which change what the run shows. This writes
// the shipped configs, pointed at a loopback port nothing listens on, into an asset overlay.
#include <filesystem>
#include <string>
#include <string_view>

#include "support/file_helpers.h"

namespace test {

inline void WriteOfflineConfigs(const std::filesystem::path& overlay) {
  constexpr std::string_view kShippedServer = "127.0.0.1:47810", kNoServer = "127.0.0.1:1";
  for (const char* name : {"AppConfig.json", "Zendra.json"}) {
    std::string text = ReadRaw(std::filesystem::path(CUBRESCUE_SOURCE_DIR) / "assets/Configs" / name);
    for (auto at = text.find(kShippedServer); at != std::string::npos; at = text.find(kShippedServer, at))
      text.replace(at, kShippedServer.size(), kNoServer);
    WriteRaw(overlay / "Configs" / name, text);
  }
}

}  // namespace test
