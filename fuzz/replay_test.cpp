// Replays a fuzz target's inputs as an ordinary test: every file of its seed corpus and every
// input that once crashed it goes through LLVMFuzzerTestOneInput. A crash, a sanitizer report or
// a broken invariant (the target aborts) fails the test; the file being replayed is printed
// first, so the failing input is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().filename().string().front() != '.') files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Runs every file of the folder; returns how many ran.
std::size_t Replay(const fs::path& folder) {
  static const int initialized = [] {
    int argc = 0;
    char** argv = nullptr;
    return LLVMFuzzerInitialize(&argc, &argv);
  }();
  (void)initialized;
  std::size_t ran = 0;
  for (const auto& file : FilesIn(folder)) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    SCOPED_TRACE(file.string());
    // Named on stderr before the run: a crash ends the process before any test output.
    std::fprintf(stderr, "replaying %s\n", file.string().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++ran;
  }
  return ran;
}

const fs::path kInputs = fs::path(CUBRESCUE_FUZZ_INPUTS);

TEST(FuzzReplay, SeedCorpus) {
  EXPECT_GT(Replay(kInputs / "corpus" / CUBRESCUE_FUZZ_NAME), 0u) << "a target needs a seed corpus";
}

TEST(FuzzReplay, InputsThatOnceCrashed) { Replay(kInputs / "crashes" / CUBRESCUE_FUZZ_NAME); }

}  // namespace
