// The stored runs: seeded bot and scripted runs of the real program whose reports are kept in
// tests/scenarios/reports/ and must come out byte for byte the same. A change of behaviour
// anywhere (field, play, physics, random draws) shows here as a failing case; when the change
// is meant, `scripts/update-reports` rewrites the expectations and prints what moved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/offline_configs.h"

namespace {
namespace fs = std::filesystem;

const fs::path kReports = fs::path(CUBRESCUE_SOURCE_DIR) / "tests/scenarios/reports";

struct StoredRun {
  std::string name;
  std::string options;
};

std::vector<StoredRun> ReadCases() {
  std::vector<StoredRun> runs;
  std::ifstream in(kReports / "cases.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    auto space = line.find(' ');
    runs.push_back({line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)});
  }
  return runs;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  return {std::istreambuf_iterator<char>(in), {}};
}

class StoredReport : public ::testing::TestWithParam<StoredRun> {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("cr_stored_" + std::to_string(::getpid()) + "_" + GetParam().name);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_P(StoredReport, MatchesTheStoredBytes) {
  const StoredRun& run = GetParam();
  const fs::path expectedFile = kReports / (run.name + ".json");
  ASSERT_TRUE(fs::exists(expectedFile)) << expectedFile << " is missing: run scripts/update-reports";
  // The same command line as scripts/update-reports (with the configs kept offline); a programmer
  // error stops the run.
  std::string cmd = "cd '" + kReports.string() +
                    "' && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "
                    "CUBRESCUE_QUIET=1 CUBRESCUE_CHECKS=1 " CUBRESCUE_BINARY
                    + test::OfflineAssetsOption() + " --headless --report --data-dir '" +
                    (dir / "data").string() + "' " + run.options + " > '" + (dir / "out.json").string() +
                    "' 2> '" + (dir / "err.txt").string() + "'";
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << cmd << "\n" << ReadFile(dir / "err.txt");
  EXPECT_EQ(ReadFile(dir / "out.json"), ReadFile(expectedFile))
      << "the run's report differs from " << expectedFile.filename()
      << "; if the change is meant, run scripts/update-reports and commit the new report";
}

INSTANTIATE_TEST_SUITE_P(Runs, StoredReport, ::testing::ValuesIn(ReadCases()),
                         [](const ::testing::TestParamInfo<StoredRun>& i) { return i.param.name; });

// Every stored report has its case and every case its report, so none is left unchecked.
TEST(StoredReports, CasesAndFilesMatch) {
  auto runs = ReadCases();
  ASSERT_GE(runs.size(), 20u);
  std::vector<std::string> names;
  for (auto& r : runs) names.push_back(r.name + ".json");
  for (auto& e : fs::directory_iterator(kReports)) {
    if (e.path().extension() != ".json") continue;
    EXPECT_NE(std::find(names.begin(), names.end(), e.path().filename().string()), names.end())
        << e.path().filename() << " has no line in cases.txt";
  }
}

}  // namespace
