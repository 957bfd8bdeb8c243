#pragma once
// The pause panel (tag MenuPause), opened by the game screen's pause button. While it is open
// the level's time stands still (PlayFreeze); its close button sits where the pause button is,
// and the sound, music and map buttons fan out of it. Map opens the retry panel (retry the
// level, or quit to the map for a life); the close button and Continue fold the row back and
// resume play.
//
//   UiPause::OpenUi(pauseButton);   // then the status Pause (UiGameMain::Pause)
//
// Resuming: a pause taken while a shot was resolving (BlockedGame) gives that status back, so
// the shot finishes as it would have; otherwise WaitAfterClose, which sets Playing.
#include <vector>

#include "flow/game_state.h"
#include "platform/core/ref.h"
#include "ui/menus/sound_switch_panel.h"

namespace eng {
class Object;
}

namespace cub {

class UiPause : public SoundSwitchPanel {
 public:
  /// Distance between the row's buttons, canvas units.
  float spacing = 300;
  eng::Ref<eng::Object> closeMenuPause;
  eng::Ref<eng::Object> Map, SoundOn, MusicON;

  /// Opens the panel from `parent`'s place (the pause button; the template's place when null).
  static UiPause* OpenUi(eng::Object* parent);

  /// The retry panel (the map button).
  void OpenRetry();
  /// Close button and Continue: base close sounds, fold, then UiClose().
  void CloseButton();
  /// Closes the panel and resumes play.
  void UiClose() override;

  /// The status play resumes with when the panel closes.
  GameState resumeStatus() const { return resumeStatus_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  eng::Object* CloseWidget() const override { return closeMenuPause.get(); }
  std::vector<eng::Object*> Row() const override;
  float RowSpacing() const override { return spacing; }

 private:
  void Prepare(eng::Object* parent);
  GameState resumeStatus_ = GameState::Playing;
};

}  // namespace cub
