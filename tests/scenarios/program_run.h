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

#include "support/temp_folder.h"

namespace test {

class ProgramRun {
 public:
  /// Runs `cubrescue --headless <args>` with no display, the dummy sound driver and quiet logs;
  /// returns the exit code (-1 when it did not exit).
  int Run(const std::string& args) {
    const std::filesystem::path o = folder / "out.txt", e = folder / "err.txt";
    const std::string cmd = "env -u DISPLAY LANG=C SDL_AUDIODRIVER=dummy CUBRESCUE_QUIET=1 " CUBRESCUE_BINARY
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

  TempFolder folder;
  std::string out, err;
};

}  // namespace test
