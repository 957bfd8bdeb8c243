#include "map/map_progress_manager.h"

#include <fmt/format.h>

#include "platform/storage/settings.h"

namespace cub {

std::string PlayerPrefsMapProgressManager::LevelKey(int level) { return fmt::format("Level.{:03}.StarsCount", level); }

int PlayerPrefsMapProgressManager::LoadLevelStarsCount(int level) { return eng::Settings::GetInt(LevelKey(level), 0); }

void PlayerPrefsMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
  eng::Settings::SetInt(LevelKey(level), starsCount);
}

void PlayerPrefsMapProgressManager::ClearLevelProgress(int level) { eng::Settings::DeleteKey(LevelKey(level)); }

}  // namespace cub
