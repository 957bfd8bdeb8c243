// Cost of a settings flush and load. The economy flushes after each of its writes, so one
// Save (encode, write, fsync, rename, folder fsync) is paid on every gem or life change.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/settings.h"
#include "platform/storage/settings_codec.h"

namespace {

namespace fs = std::filesystem;

// A store shaped like a player's after `levels` levels: stars and best score per level plus
// the economy's keys.
fs::path FillStore(int levels) {
  std::string pattern = (fs::temp_directory_path() / "cubrescue-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  eng::Settings::Reset();
  eng::Settings::Open(fs::path(pattern) / "settings.json");
  for (int level = 1; level <= levels; ++level) {
    eng::Settings::SetInt("Level." + std::to_string(level) + ".StarsCount", level % 4);
    eng::Settings::SetInt("Score" + std::to_string(level), level * 1370);
  }
  eng::Settings::SetFloat("RestLifeTimer", 1234.5f);
  eng::Settings::SetString("DateOfExit", "2024-05-01 10:20:30");
  return pattern;
}

void BM_SettingsSave(benchmark::State& state) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  const fs::path folder = FillStore(static_cast<int>(state.range(0)));
  int gems = 0;
  for (auto _ : state) {
    eng::Settings::SetInt("Gems", ++gems);
    benchmark::DoNotOptimize(eng::Settings::Save());
  }
  eng::Settings::Reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_SettingsSave)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_SettingsOpen(benchmark::State& state) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  const fs::path folder = FillStore(static_cast<int>(state.range(0)));
  eng::Settings::Save();
  const fs::path file = eng::Settings::File();
  for (auto _ : state) {
    eng::Settings::Reset();
    eng::Settings::Open(file);
    benchmark::DoNotOptimize(eng::Settings::GetInt("Score1"));
  }
  eng::Settings::Reset();
  fs::remove_all(folder);
}
BENCHMARK(BM_SettingsOpen)->Arg(10)->Arg(300)->Unit(benchmark::kMicrosecond);

// Decoding a settings file of `keys` entries. The reader must stay linear in the key count: a
// store only grows (two keys per level played), and it is decoded at every start.
void BM_SettingsDecode(benchmark::State& state) {
  eng::settings_codec::Values values;
  for (int i = 0; i < state.range(0); ++i) values.emplace("Score" + std::to_string(i), i * 1370);
  const std::string text = eng::settings_codec::Encode(values);
  for (auto _ : state) {
    const auto decoded = eng::settings_codec::Decode(text);
    benchmark::DoNotOptimize(decoded.values.size());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_SettingsDecode)
    ->Arg(1000)->Arg(8000)->Arg(16000)->Arg(32000)->Arg(64000)
    ->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
