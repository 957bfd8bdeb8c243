/*
 * Turns the command line into one of two jobs, linting level files or playing them with the bot
 * and tabulating the results, and returns the exit code. Options are parsed and checked first,
 * then the level arguments become LevelFile entries, and both jobs hand those with the same
 * PoolOptions to PlayLevels. Lint joins the text findings with findings from the runs. The table
 * job plays once per skill, and its CSV, plot and threshold outputs are made from the collected
 * runs. Every exit with code 2 comes before the first game starts.
 */
#include "lab_main.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include "field/kinds_table.h"
#include "level_files.h"
#include "level_lint.h"
#include "level_plot.h"
#include "level_stats.h"
#include "star_thresholds.h"
#include "run_pool.h"

namespace lab {
namespace fs = std::filesystem;

namespace {

// The game program beside this one (both are built into the build folder).
fs::path DefaultGame() {
  // The link names the running program itself, so the default works from whichever folder the lab
  // is started in. If it cannot be read, the bare name is used, and the access() check in LabMain
  // then looks for it in the current folder.
  std::error_code ec;
  const auto self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("cubrescue") : self.parent_path() / "cubrescue";
}

// Returns the code it is given, so a caller can report and leave in one statement. The default 1
// is for work that broke; bad input passes 2.
int Fail(const std::string& message, int code = 1) {
  std::cerr << "cubrescue-lab: " << message << "\n";
  return code;
}

}  // namespace

int LabMain(int argc, char** argv) {
  CLI::App app{"cubrescue-lab: plays seeded bot runs of levels and prints what they add up to; --lint checks levels"};
  std::vector<std::string> levels;
  std::optional<std::string> lintDir;
  PoolOptions pool;
  // hardware_concurrency() may return 0 when the count is unknown, and the pool needs at least one
  // job.
  pool.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
  std::string csv, runsCsv, plot, game = DefaultGame().string();
  double minWin = 0.6;
  std::vector<double> skills{1.0};
  bool quiet = false, writeThresholds = false;
  app.add_option("levels", levels, "Level numbers (shipped levels) or level files");
  // The value is optional, so a bare --lint is valid. Whether lint was asked for is therefore read
  // from app.count("--lint"), not from the value.
  app.add_option("--lint", lintDir, "Check every level file (*.txt) of DIR (default assets/Levels)")
      ->expected(0, 1)
      ->default_str("");
  app.add_option("--runs", pool.runs, "Seeded runs per level (default 100; 8 with --lint, 0 there skips play)")
      ->check(CLI::Range(0, 100000));
  app.add_option("--jobs", pool.jobs, "Games played at once (default: all cores)")->check(CLI::Range(1, 256));
  app.add_option("--seed", pool.firstSeed, "Seed of the first run; run i uses seed + i (default 1)");
  app.add_option("--skills", skills, "Bot skills to play at, 0 to 1, comma-separated (default 1: the full bot)")
      ->delimiter(',')
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--csv", csv, "Also write the table as CSV to FILE");
  app.add_option("--runs-csv", runsCsv, "Also write every run (seed, won, score, shots, ...) as CSV to FILE");
  app.add_flag("--write-thresholds", writeThresholds,
               "Set each level file's STARS from the full bot's won scores: 1 a win, 2 the median, 3 the 90th percentile");
  app.add_option("--plot", plot, "Also draw win rate and star shares along the levels into FILE (PNG)");
  app.add_option("--game", game, "The cubrescue program to run (default: the one beside this program)");
  app.add_option("--min-win-rate", minWin, "Lint: share of runs the bot must win (default 0.6)")->check(CLI::Range(0.0, 1.0));
  app.add_flag("--quiet", quiet, "No progress line");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // exit() prints the help or the error text itself and returns 0 for --help; the library's
    // various error codes are folded into 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;  // --help is not an error; every bad option is exit 2
  }
  pool.progress = !quiet;
  pool.game = game;
  const bool lint = app.count("--lint") > 0;
  // The default depends on the mode, so it is filled in after parsing and only when --runs was not
  // given. That keeps an explicit `--lint --runs 0` at 0, which means text rules only.
  if (!lint && app.count("--runs") == 0) pool.runs = 100;
  if (lint && app.count("--runs") == 0) pool.runs = 8;
  if (!lint && levels.empty()) return Fail("no levels given (level numbers or files; --help)", 2);
  if (!lint && pool.runs < 1) return Fail("--runs must be at least 1 without --lint", 2);
  // The negated test also refuses NaN, which fails both comparisons and so would slip through a
  // check written as k < 0 || k > 1.
  for (double k : skills)
    if (!(k >= 0 && k <= 1)) return Fail("--skills: every skill is a number from 0 to 1", 2);
  if (lint && app.count("--skills") > 0) return Fail("--lint plays the full bot; it takes no --skills", 2);
  // With no runs to play the program is never started, so linting text alone works without a built
  // game.
  if ((pool.runs > 0) && access(pool.game.c_str(), X_OK) != 0)
    return Fail("the game program " + pool.game.string() + " cannot be run (--game PATH)", 2);

  // Output files are checked before the runs: a wrong folder would otherwise lose the whole run.
  if (writeThresholds && std::find(skills.begin(), skills.end(), 1.0) == skills.end())
    return Fail("--write-thresholds takes the full bot's scores: include skill 1 in --skills", 2);
  if (lint && writeThresholds) return Fail("--lint does not write thresholds", 2);
  // An option that was not given leaves its string empty and is skipped.
  for (const std::string* out : {&csv, &runsCsv, &plot}) {
    if (out->empty()) continue;
    std::error_code ec;
    // A bare file name such as "out.csv" has an empty parent path, which is_directory would not
    // accept, so "." stands in for it.
    const fs::path f(*out), parent = f.parent_path().empty() ? fs::path(".") : f.parent_path();
    if (fs::is_directory(f, ec)) return Fail(*out + " is a folder, not a file", 2);
    if (!fs::is_directory(parent, ec)) return Fail(*out + ": its folder does not exist", 2);
  }

  std::string error;
  std::vector<LevelFile> files;
  if (lint) {
    // "--lint --runs 4 DIR" leaves the folder among the positional arguments.
    if (lintDir && lintDir->empty() && levels.size() == 1) lintDir = levels.front(), levels.clear();
    // Without a folder, lint takes the one that holds shipped level 1, so the location is defined
    // only in ShippedLevelPath.
    fs::path dir = lintDir && !lintDir->empty() ? fs::path(*lintDir) : ShippedLevelPath(1).parent_path();
    // The line above moves a single positional argument into lintDir and clears the list, so
    // whatever is still here is surplus: `--lint A B` ends here, `--lint --runs 4 A` does not.
    if (!levels.empty()) return Fail("--lint takes one folder, not level arguments", 2);
    auto found = LevelsInFolder(dir, error);
    if (!found) return Fail(error, 2);
    if (found->empty()) return Fail(dir.string() + ": no level files (*.txt)", 2);
    files = std::move(*found);
  } else {
    auto found = ResolveLevels(levels, error);
    if (!found) return Fail(error, 2);
    files = std::move(*found);
  }

  const auto start = std::chrono::steady_clock::now();
  if (lint) {
    const auto& kinds = cub::LevelEditorBase::items();
    std::vector<LintFinding> findings;
    // playable and descs are parallel: entry i of both is the same level, and PlayLevels' results
    // are indexed the same way below. Add to both or to neither.
    std::vector<LevelFile> playable;
    std::vector<cub::LevelDescription> descs;
    for (const auto& f : files) {
      cub::LevelDescription desc;
      auto text = ReadLevelFile(f.path, error);
      if (!text) {
        // An unreadable file becomes a finding rather than an exit, so the other levels are still
        // checked.
        findings.push_back({f.name, "read", error});
        continue;
      }
      auto found = LintText(f.name, *text, kinds, desc);
      // LintText stops at a read error, so a "read" finding can only be the first one. Such a
      // level has no usable description and is not played.
      const bool readOk = found.empty() || found.front().rule != "read";
      findings.insert(findings.end(), found.begin(), found.end());
      if (readOk) playable.push_back(f), descs.push_back(desc);
    }
    if (pool.runs > 0 && !playable.empty()) {
      auto runs = PlayLevels(playable, pool, error);
      if (!runs) return Fail(error);
      for (std::size_t i = 0; i < playable.size(); ++i) {
        auto found = LintRuns(playable[i].name, descs[i], (*runs)[i], minWin);
        findings.insert(findings.end(), found.begin(), found.end());
      }
    }
    int failures = 0;
    for (const auto& f : findings) {
      // The bool adds 1 for a failing rule and 0 for a warning, so warnings alone still give exit
      // code 0.
      failures += !f.warning;
      std::cout << fmt::format("{}: {}{}: {}\n", f.level, f.warning ? "warning: " : "", f.rule, f.message);
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << fmt::format("cubrescue-lab --lint: {} levels, {} failing rule(s), {} warning(s), {} bot runs each, {:.1f} s\n",
                             files.size(), failures, findings.size() - std::size_t(failures), pool.runs, secs);
    return failures > 0 ? 1 : 0;
  }

  // One table per skill, in the order given; the CSV holds them all, the plot the first.
  std::vector<std::vector<LevelStats>> bySkill;
  std::ofstream runRows;
  if (!runsCsv.empty()) {
    // Opened before the first game, so an unwritable file is noticed before time is spent on runs.
    runRows.open(runsCsv);
    if (!runRows) return Fail("cannot write " + runsCsv);
  }
  std::optional<std::vector<std::vector<RunResult>>> fullSkillRuns;
  for (double skill : skills) {
    pool.botSkill = skill;
    auto runs = PlayLevels(files, pool, error);
    if (!runs) return Fail(error);
    // The last argument is true for the first level of the first skill only: bySkill gets its
    // entry further down, so it is still empty just during the first pass.
    if (runRows.is_open())
      for (std::size_t i = 0; i < files.size(); ++i)
        WriteRunsCsv(runRows, files[i].name, skill, (*runs)[i], bySkill.empty() && i == 0);
    // A copy, because runs ends with this pass. The exact comparison with 1.0 matches the check
    // made for --write-thresholds, so the value is set whenever thresholds are to be written.
    if (skill == 1.0 && !fullSkillRuns) fullSkillRuns = *runs;
    // The reference holds only until the next emplace_back, which may move the vector's elements;
    // it is not used beyond this pass.
    auto& stats = bySkill.emplace_back();
    for (std::size_t i = 0; i < files.size(); ++i) stats.push_back(Summarise(files[i].name, (*runs)[i], skill));
    if (skills.size() > 1) std::cout << fmt::format("{}bot skill {}:\n", bySkill.size() > 1 ? "\n" : "", skill);
    PrintTable(std::cout, stats);
  }
  if (skills.size() > 1) {
    std::cout << "\n";
    PrintSkillSummary(std::cout, bySkill);
  }
  std::vector<LevelStats> all;
  // Flattened in skill order, so the CSV lists all levels of the first skill, then all of the
  // second.
  for (const auto& stats : bySkill) all.insert(all.end(), stats.begin(), stats.end());
  if (!csv.empty()) {
    std::ofstream out(csv);
    if (out) WriteCsv(out, all);
    if (!out) return Fail("cannot write " + csv);
  }
  const auto& stats = bySkill.front();
  // Flushing first pushes buffered rows out, so a write error such as a full disk is seen here and
  // not lost when the stream closes.
  if (runRows.is_open() && !runRows.flush()) return Fail("cannot write " + runsCsv);
  if (!plot.empty() && !WritePlot(plot, stats, {}, error)) return Fail("--plot: " + error);
  if (writeThresholds) {
    int unchanged = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Indexing by i works because PlayLevels was given files in this same order. No value means
      // no run was won, and the level's file is then left untouched.
      const auto t = ThresholdsFromRuns((*fullSkillRuns)[i], FirstStarFromKinds());
      if (!t) {
        std::cerr << fmt::format("cubrescue-lab: {}: no run won, STARS left as they are\n", files[i].name);
        ++unchanged;
        continue;
      }
      // Files are rewritten one at a time, so a failure here leaves the levels before this one
      // already updated.
      if (!WriteStars(files[i].path, *t, error)) return Fail(error);
      std::cerr << fmt::format("cubrescue-lab: {}: STARS {}/{}/{}\n", files[i].name, t->one, t->two, t->three);
    }
    // The exit code is 1 even if other levels were updated, so a script notices that the set is
    // incomplete.
    if (unchanged > 0) return Fail(fmt::format("{} level(s) kept their STARS: no run won", unchanged));
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The last seed is inclusive: first seed 1 with 100 runs gives 1 to 100. This line goes to
  // stderr, which keeps stdout to the tables.
  std::cerr << fmt::format("cubrescue-lab: {} levels x {} runs x {} skill(s) on {} jobs in {:.1f} s (seeds {} to {})\n",
                           files.size(), pool.runs, skills.size(), pool.jobs, secs, pool.firstSeed, pool.firstSeed + std::uint64_t(pool.runs) - 1);
  return 0;
}

}  // namespace lab
