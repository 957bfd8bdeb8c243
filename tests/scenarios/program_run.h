#pragma once
// Runs the game program headless, the way CI and a player's shell do, and keeps what it printed:
//   ProgramRun run;
//   ASSERT_EQ(run.Run("--autoplay --levels 2 --report --data-dir " + dir), 0) << run.err;
//   auto report = nlohmann::json::parse(run.out);
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "support/offline_configs.h"
#include "support/temp_folder.h"

namespace test {

class ProgramRun {
 public:
  /// Runs `cubrescue --headless <args>` with no display, the dummy sound driver and quiet logs;
  /// returns the exit code (-1 when it did not exit).
  int Run(const std::string& args) {
    const std::filesystem::path o = folder / "out.txt", e = folder / "err.txt";
    const std::string cmd = "env -u DISPLAY LANG=C SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
                            + test::OfflineAssetsOption() +
                            " --headless " + args + " > " + o.string() + " 2> " + e.string();
    const int rc = std::system(cmd.c_str());
    out = Read(o);
    err = Read(e);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  /// An asset overlay below the run's folder with a level 1 that cannot be won (four moves, the
  /// first star out of reach), for --assets-dir. Empty when the shipped level 1 changed shape.
  std::filesystem::path UnwinnableLevelOne() {
    const std::filesystem::path overlay = folder / "unwinnable";
    std::filesystem::create_directories(overlay / "Levels");
    std::string text = Read(std::filesystem::path(CUBRESCUE_SOURCE_DIR) / "assets/Levels/1.txt");
    for (auto [from, to] : {std::pair<std::string, std::string>{"LIMIT 0/25", "LIMIT 0/4"},
                            {"STARS 150/3600/7200", "STARS 90000/95000/99000"}}) {
      const auto at = text.find(from);
      if (at == std::string::npos) return {};
      text.replace(at, from.size(), to);
    }
    std::ofstream(overlay / "Levels/1.txt") << text;
    return overlay;
  }

  TempFolder folder;
  std::string out, err;
};

}  // namespace test
