/*
 * Builds the per-level keys on demand, so each returned key owns its formatted name.
 */
#include "economy/stored_keys.h"

#include <fmt/format.h>

namespace cub::keys {

IntKey<std::string> LevelStarsCount(int level) { return {fmt::format("Level.{:03}.StarsCount", level), 0}; }

IntKey<std::string> Score(int level) { return {fmt::format("Score{}", level), 0}; }

}  // namespace cub::keys
