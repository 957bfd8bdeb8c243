// The main of every test program: the game's log lines of a test are kept and printed only when
// that test fails, so a passing run shows nothing but the test framework's own lines.
// CUBRESCUE_TEST_LOG=1 prints every line as it comes (for debugging a test that passes). Failed
// checks for programmer errors (platform/core/check.h) are fatal in every test program.
//
// No test reads or writes the user's own data or cache folder: the XDG folders point at a
// temporary data folder of this test program (removed at its end) and at a cache folder in the
// build tree (kept, so that the generated pictures and sounds are made once for all tests).
// A test or a program run it starts that names no data folder of its own lands there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

#include "platform/core/check.h"
#include "platform/core/log.h"

namespace {

class LogOnFailure : public ::testing::EmptyTestEventListener {
 public:
  LogOnFailure() {
    eng::Log::SetStderrEnabled(false);
    sink_ = eng::Log::AddSink([this](eng::LogLevel level, std::string_view line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(std::string(Prefix(level)) + std::string(line));
    });
  }
  ~LogOnFailure() override { eng::Log::RemoveSink(sink_); }

  void OnTestStart(const ::testing::TestInfo&) override {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    std::lock_guard lock(mutex_);
    if (info.result()->Failed() && !lines_.empty()) {
      std::fprintf(stderr, "--- log of %s.%s (%zu lines) ---\n", info.test_suite_name(), info.name(),
                   lines_.size());
      for (auto& l : lines_) std::fprintf(stderr, "%s\n", l.c_str());
      std::fprintf(stderr, "--- end of log ---\n");
    }
    lines_.clear();
  }

 private:
  static const char* Prefix(eng::LogLevel l) {
    switch (l) {
      case eng::LogLevel::Debug: return "[debug] ";
      case eng::LogLevel::Warning: return "[warning] ";
      case eng::LogLevel::Error: return "[error] ";
    }
    return "";
  }
  std::mutex mutex_;
  std::vector<std::string> lines_;
  int sink_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A death test runs this program again for its child, which keeps its parent's folder.
  std::optional<test::TempFolder> userData;
  if (!std::getenv("CUBRESCUE_TEST_DATA_HOME")) {
    userData.emplace();
    ::setenv("CUBRESCUE_TEST_DATA_HOME", userData->path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", userData->path().c_str(), 1);
  }
  ::setenv("XDG_CACHE_HOME", CUBRESCUE_TEST_CACHE, 1);
  // A programmer error stops the test with its file and line instead of going on quietly.
  eng::Checks::SetFatal(true);
  const char* verbose = std::getenv("CUBRESCUE_TEST_LOG");
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  LogOnFailure* keeper = nullptr;
  if (!verbose || std::string(verbose) == "0") listeners.Append(keeper = new LogOnFailure);
  const int rc = RUN_ALL_TESTS();
  // Removed here, not by gtest at exit: by then the log's own state may be gone already.
  delete listeners.Release(keeper);
  return rc;
}
