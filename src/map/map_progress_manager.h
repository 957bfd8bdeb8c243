#pragma once
// Where the map reads and writes the stars of each level. The map keeps no progress of its own:
// the default store works on the stored settings, under the same key the win sequence writes.
#include <memory>
#include <string>

namespace cub {

/// The stars of the levels, as the map sees them (test tools swap in their own store).
class IMapProgressManager {
 public:
  virtual ~IMapProgressManager() = default;
  /// Stored stars of a level (0 when none are stored).
  virtual int LoadLevelStarsCount(int level) = 0;
  virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
  /// Forgets the level's stars.
  virtual void ClearLevelProgress(int level) = 0;
};

/// The default store: the stored settings, key "Level.{0:000}.StarsCount". It does not flush;
/// the next flush (or the one at exit) writes its changes.
class PlayerPrefsMapProgressManager : public IMapProgressManager {
 public:
  /// The stored key of a level's stars: level 7 gives "Level.007.StarsCount".
  static std::string LevelKey(int level);
  int LoadLevelStarsCount(int level) override;
  void SaveLevelStarsCount(int level, int starsCount) override;
  void ClearLevelProgress(int level) override;
};

}  // namespace cub
