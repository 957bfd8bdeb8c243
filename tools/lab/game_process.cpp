/*
 * Runs the game headless as a child process for one level and seed, and turns the JSON it prints
 * into a RunResult. RunGame gives the child a temporary data folder, collects its standard output
 * through a pipe, waits for it to end and passes the text to ParseReport. Failures come back as an
 * empty result with a message in error.
 */
#include "game_process.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

extern char** environ;

namespace lab {
namespace fs = std::filesystem;

std::optional<RunResult> ParseReport(const std::string& text) {
  // Output before the first brace is skipped, but text after the JSON object makes the parse fail.
  // Only a string "status" is required; missing numbers become 0.
  const auto open = text.find('{');
  if (open == std::string::npos) return std::nullopt;
  const auto j = nlohmann::json::parse(text.begin() + std::ptrdiff_t(open), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("status") || !j["status"].is_string()) return std::nullopt;
  auto num = [&](const char* key) { return j.contains(key) && j[key].is_number() ? j[key].get<int>() : 0; };
  RunResult r;
  r.seed = j.contains("seed") && j["seed"].is_number_unsigned() ? j["seed"].get<std::uint64_t>() : 0;
  r.status = j["status"].get<std::string>();
  // A won level ends its run at the win panel; the statuses before it are wins as well.
  r.won = r.status == "WinMenu" || r.status == "WinBanner" || r.status == "WinProccess";
  r.score = num("score");
  r.stars = num("stars");
  r.movesLeft = num("movesLeft");
  r.shotsFired = num("shotsFired");
  r.cubsRescued = num("cubsRescued");
  r.cubsTotal = num("cubsTotal");
  return r;
}

namespace {

// A data folder of its own for one run, removed afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "cubrescue-lab-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself. On failure path stays empty, which the caller
    // tests and the destructor skips.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

std::optional<RunResult> RunGame(const fs::path& game, const RunTarget& target, std::uint64_t seed,
                                 std::string& error, double botSkill) {
  TempDir data;
  if (data.path.empty()) {
    error = std::string("cannot make a temporary data folder: ") + std::strerror(errno);
    return std::nullopt;
  }
  // The arguments go to the program as they are (no shell), so no level name or path can
  // change what is run.
  std::vector<std::string> args{game.string(), "--headless", "--autoplay", "--report",
                                "--level", std::to_string(target.number), "--seed", std::to_string(seed),
                                "--data-dir", data.path.string()};
  if (botSkill < 1) {
    args.push_back("--bot-skill");
    args.push_back(fmt::format("{}", botSkill));
  }
  if (target.overlay) {
    args.push_back("--assets-dir");
    args.push_back(target.overlay->string());
  }
  std::vector<char*> argv;
  // These pointers refer into args, which must not change until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the game; the copy made on its standard
  // output stays open.
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read loop would never see the end of the output.
  close(out[1]);
  // posix_spawn returns the error number itself, so rc is used here and not errno.
  if (rc != 0) {
    close(out[0]);
    error = "cannot start " + game.string() + ": " + std::strerror(rc);
    return std::nullopt;
  }
  std::string text;
  char buf[4096];
  // Output is drained before waiting: a child blocked on a full pipe would never exit.
  for (;;) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n > 0) text.append(buf, std::size_t(n));
    else if (n == 0 || errno != EINTR) break;
  }
  close(out[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFSIGNALED(status)) {
    error = "the game was killed by signal " + std::to_string(WTERMSIG(status)) + " (seed " + std::to_string(seed) + ")";
    return std::nullopt;
  }
  // The exit code does not decide success: a readable report counts even after a non-zero exit.
  auto result = ParseReport(text);
  if (!result) {
    error = "the game exited with " + std::to_string(WEXITSTATUS(status)) + " and no report (seed " +
            std::to_string(seed) + ")";
    return std::nullopt;
  }
  result->seed = seed;
  return result;
}

}  // namespace lab
