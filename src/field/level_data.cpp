/*
 * Keeps the current level as process-wide state and fills it from level texts by two routes. The
 * full route copies the present values into a LevelDescription, lets ReadLevelText write over the
 * copy, and commits it only when no error came back, so a bad text leaves the level in use
 * untouched. The light route reads just the MODE lines and replaces the target manager directly.
 * Target questions go to that manager and fall back to zero values while there is none.
 */
#include "field/level_data.h"

#include <algorithm>
#include <string>
#include <utility>

#include "economy/stored_keys.h"
#include "field/kinds_table.h"
#include "field/level_text_reader.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace cub {
namespace {

constexpr float kInitialLimit = 40;
// Hidden in this file so that outside code can change it only through SetLimitAmount, which keeps
// it at 0 or more.
float g_limitAmount = kInitialLimit;
std::function<int()> g_starsSource;
const eng::ResetOnNewProcess kReset{"LevelData", [] { LevelData::Reset(); }};

std::string AssetPath(int level) { return "Levels/" + std::to_string(level); }

std::string Where(int level, int line) {
  std::string where = level > 0 ? "Level " + std::to_string(level) : std::string("Level text");
  if (line > 0) where += ", line " + std::to_string(line);
  return where;
}

// The one exit for failed full loads: it builds the result, stores the same text in lastLoadError
// and logs it.
LevelLoadResult Failed(int level, int line, std::string_view message) {
  LevelLoadResult result{level, Where(level, line) + ": " + std::string(message)};
  LevelData::lastLoadError = result.error;
  eng::Log::Error("{}", result.error);
  return result;
}

// The current values, as a load starts from them.
LevelDescription Current() {
  // The map, colorsDict and cub count are not copied, because ReadLevelText clears them before
  // reading.
  LevelDescription d;
  d.limitAmount = g_limitAmount;
  // Without a manager the target stays empty, so a first text with no MODE line is refused, while
  // a later one inherits the previous kind.
  if (LevelData::targetManager) d.target = LevelData::targetManager->GetTarget();
  d.colors = LevelData::colors;
  d.star1 = LevelData::star1;
  d.star2 = LevelData::star2;
  d.star3 = LevelData::star3;
  d.maxCols = LevelData::maxCols;
  d.maxRows = LevelData::maxRows;
  d.powerups = LevelData::powerups;
  return d;
}

// Runs only after ReadLevelText succeeded, which guarantees that d.target holds a value. The
// colours are moved out of d, so d is spent afterwards.
void Commit(LevelDescription& d) {
  LevelData::map = d.map;
  LevelData::SetLimitAmount(d.limitAmount);
  LevelData::colorsDict = std::move(d.colorsDict);
  LevelData::colors = d.colors;
  LevelData::star1 = d.star1;
  LevelData::star2 = d.star2;
  LevelData::star3 = d.star3;
  LevelData::maxCols = d.maxCols;
  LevelData::maxRows = d.maxRows;
  LevelData::powerups = d.powerups;
  // A fresh counter for every level, even when the text repeats no MODE line.
  LevelData::SetTarget(*d.target);
  // Must follow SetTarget, which installs a new manager; a total set earlier would go to the old
  // one.
  LevelData::SetTotalTargetCount(d.cubs);
  LevelData::lastLoadError.clear();
}

}  // namespace

CellTable LevelData::map{};
std::shared_ptr<TargetManager> LevelData::targetManager;
ColorsDict LevelData::colorsDict;
std::int32_t LevelData::colors = 0;
std::int32_t LevelData::star1 = 0;
std::int32_t LevelData::star2 = 0;
std::int32_t LevelData::star3 = 0;
std::int32_t LevelData::maxCols = 0;
std::int32_t LevelData::maxRows = 0;
std::array<std::int32_t, 4> LevelData::powerups{};
std::string LevelData::lastLoadError;

float LevelData::LimitAmount() { return g_limitAmount; }
void LevelData::SetLimitAmount(float value) { g_limitAmount = std::max(value, 0.f); }

// The callback runs after the commit, so it can already read the new level from the static
// members.
LevelLoadResult LevelData::LoadLevel(const std::function<void(int rows, int cols)>& onLoaded) {
  int level = keys::OpenLevelOrZero.Get();
  if (level == 0) level = 1;
  LevelLoadResult result = LoadDataFromLocal(level);
  if (result && onLoaded) onLoaded(maxRows, maxCols);
  return result;
}

LevelLoadResult LevelData::LoadDataFromLocal(int level) {
  const eng::FileRead read = eng::Assets::ReadText(AssetPath(level), kMaxLevelTextBytes);
  switch (read.status) {
    case eng::ReadStatus::Ok: return ProcessGameDataFromString(read.bytes, level);
    case eng::ReadStatus::Missing:
      return Failed(level, 0, "the level text \"" + AssetPath(level) + "\" is missing");
    case eng::ReadStatus::TooLarge:
      return Failed(level, 0, fmt::format("the level text \"{}\" is larger than {} bytes; not read",
                                          AssetPath(level), kMaxLevelTextBytes));
    // Leaves the switch for the return below, the one case that appends the reader's own error
    // text.
    case eng::ReadStatus::Failed: break;
  }
  return Failed(level, 0, "the level text \"" + AssetPath(level) + "\" cannot be read: " + read.error);
}

LevelLoadResult LevelData::ProcessGameDataFromString(std::string_view text, int level) {
  // Works on a local copy, so returning before Commit is all it takes to keep the old level.
  LevelDescription d = Current();
  if (auto err = ReadLevelText(text, LevelEditorBase::items(), d))
    return Failed(level, err->line, err->message);
  Commit(d);
  return LevelLoadResult{level, {}};
}

// This look-up changes state: it empties colorsDict and replaces the target manager. When the
// asset is missing, nothing changes and the kind already set is returned.
TargetType LevelData::GetTargetOnLevel(int level) {
  LoadLevel(level);
  return GetTarget();
}

bool LevelData::LoadLevel(int level) {
  const auto text = eng::Assets::LoadText(AssetPath(level), kMaxLevelTextBytes);
  if (!text) return false;
  ProcesDataFromString(*text);
  return true;
}

void LevelData::ProcesDataFromString(std::string_view text) {
  colorsDict.clear();
  // Each MODE line replaces the manager, so the last one decides; with none, the former manager
  // stays.
  for (TargetType kind : ReadModeLines(text)) SetTarget(kind);
}

void LevelData::SetTarget(TargetType kind) { targetManager = std::make_shared<TargetManager>(kind); }

TargetType LevelData::GetTarget() {
  return targetManager ? targetManager->GetTarget() : TargetType::Top;
}

bool LevelData::IsTargetCubs() {
  return targetManager && targetManager->GetTarget() == TargetType::RescuePets;
}

std::int32_t LevelData::GetTargetCount() { return targetManager ? targetManager->GetTargetCount() : 0; }

std::int32_t LevelData::GetTotalTargetCount() {
  return targetManager ? targetManager->GetTotalTargetCount() : 0;
}

void LevelData::AddTargetCount(std::int32_t inc) {
  if (targetManager) targetManager->AddTargetCount(inc);
}

void LevelData::SetTotalTargetCount(std::int32_t n) {
  if (targetManager) targetManager->SetTotalTargetCount(n);
}

// Both conditions are needed: a complete target with 0 stars, or with no stars source installed,
// still gives false.
bool LevelData::CheckTargetComplete() {
  if (!targetManager || !targetManager->CheckTargetComplete()) return false;
  return g_starsSource && g_starsSource() > 0;
}

void LevelData::SetStarsSource(std::function<int()> source) { g_starsSource = std::move(source); }

void LevelData::Reset() {
  map.fill(0);
  g_limitAmount = kInitialLimit;
  targetManager.reset();
  colorsDict.clear();
  colors = star1 = star2 = star3 = maxCols = maxRows = 0;
  powerups.fill(0);
  lastLoadError.clear();
  // The source goes too, so CheckTargetComplete stays false until SetStarsSource is called again.
  g_starsSource = nullptr;
}

}  // namespace cub
