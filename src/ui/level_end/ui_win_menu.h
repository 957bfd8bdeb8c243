#pragma once
// The win panel (tag MenuWin): the level's number, its stars revealed one by one with a burst
// each, and the score counted up from 0 in steps of 500 a frame before the exact score shows.
// "Next" goes back to the map (a life spent: the win gave one back) and, when the level was the
// furthest open one, opens the next level's start panel there; "Restart" plays the level again.
//
//   UiWinMenu::OpenUi({.stars = 2, .score = 4180});   // on WinMenu, by the level's flow
#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "ui/ui_base.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class UiWinMenu : public UiBase {
 public:
  static constexpr int kScoreStep = 500;          // points shown more each frame of the count
  static constexpr float kStarSeconds = 0.45f;    // a star, then its burst
  static constexpr float kStarEffectSeconds = 0.05f;
  static constexpr float kNextPanelSeconds = 1;   // after the map has loaded

  /// What the level ended with.
  struct Result {
    int stars = 0;
    int score = 0;
    /// The win gave a life back (not at the cap), which leaving for the map spends again.
    bool lifeGivenBack = true;
  };

  eng::Ref<eng::Text> level;                   // the level number
  eng::Ref<eng::Text> score;                   // the counted score
  std::array<eng::Ref<eng::Object>, 3> stars;  // the lit stars, shown one by one
  std::array<eng::Ref<eng::Object>, 3> starEffects;
  int currentLevel = 1;
  Result result;

  /// Opens the panel for the level just won (stored "OpenLevel"): stars hidden, the level's
  /// number, the "GameWin" event. Null when the panel cannot be made.
  static UiWinMenu* OpenUi(Result r);

  /// The end of the opening: the star reveal and the score count start together.
  void OnFinished() override;
  /// True once the count has shown the exact score.
  bool scoreCounted() const { return counted_; }

  /// "Next": the life the win gave back spent again, back to the map, the panels thrown away.
  void ReturnMap();
  /// "Next", before ReturnMap: when this was the furthest open level ("LastLevel"), the next
  /// level's start panel opens on the map kNextPanelSeconds after it has loaded.
  void RegisterSceneLoad();
  /// "Restart": the level again (no life changes).
  void Restart();

  void OnEnable() override;
  /// Saves the level records (the best score the count wrote).
  void OnDisable() override;

 private:
  eng::Co RevealStars(eng::Ref<UiWinMenu> self);
  eng::Co CountScore(eng::Ref<UiWinMenu> self);
  bool counted_ = false;
  bool leaving_ = false;
};

}  // namespace cub
