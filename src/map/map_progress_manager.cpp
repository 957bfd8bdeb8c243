/*
 * Forwards each call to the stored setting that LevelStarsCount describes for the level, so
 * naming, reading, writing and deleting share one key definition and nothing is cached here.
 */
#include "map/map_progress_manager.h"

#include "economy/stored_keys.h"

namespace cub {

std::string PlayerPrefsMapProgressManager::LevelKey(int level) { return keys::LevelStarsCount(level).name; }

int PlayerPrefsMapProgressManager::LoadLevelStarsCount(int level) { return keys::LevelStarsCount(level).Get(); }

void PlayerPrefsMapProgressManager::SaveLevelStarsCount(int level, int starsCount) {
  keys::LevelStarsCount(level).Set(starsCount);
}

void PlayerPrefsMapProgressManager::ClearLevelProgress(int level) { keys::LevelStarsCount(level).Delete(); }

}  // namespace cub
