/*
 * Opens the pause panel, freezes play while it is enabled and restores the game status on closing.
 * Opening prepares the panel from OnEnable and again from OpenUi, the second time with the
 * button's position. CloseButton folds the row first and then calls UiClose, while a direct
 * UiClose skips the fold.
 */
#include "ui/menus/ui_pause.h"

#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "ui/menus/play_freeze.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiPause* UiPause::OpenUi(eng::Object* parent) {
  eng::Object* o = UiManager::Instance().OpenUi(UiTag::MenuPause);
  UiPause* p = o ? o->GetComponent<UiPause>() : nullptr;
  if (p) p->Prepare(parent);
  return p;
}

void UiPause::OnEnable() {
  PlayFreeze::Hold(world(), this);
  Prepare(nullptr);  // OpenUi places it again from its button
  UiBase::OnEnable();
}

void UiPause::OnDisable() { PlayFreeze::Release(world(), this); }

void UiPause::Prepare(eng::Object* parent) {
  const GameState now = GameEvent::GameStatus();
  // Read while the status is still the interrupted one, so the caller sets Pause after OpenUi. Any
  // status but BlockedGame is remembered as Playing.
  resumeStatus_ = now == GameState::BlockedGame ? GameState::BlockedGame : GameState::Playing;
  Place(parent);
}

std::vector<eng::Object*> UiPause::Row() const {
  std::vector<eng::Object*> row;
  for (eng::Object* b : {SoundOn.get(), MusicON.get(), Map.get()})
    if (b) row.push_back(b);
  return row;
}

void UiPause::OpenRetry() {
  PlaySoundButton();
  UiManager::Instance().OpenUi(UiTag::MenuRetry);
}

void UiPause::CloseButton() {
  // The panel may be destroyed during the fold, so the continuation checks a reference instead of
  // keeping this.
  auto self = ref<UiPause>();
  FoldThen([self] {
    if (UiPause* p = self.get()) p->UiClose();
  });
}

void UiPause::UiClose() {
  folding_ = false;
  if (UiManager* m = UiManager::Existing()) m->CloseUi(UiTag::MenuPause);
  // Closing gave the time back (OnDisable); now the level goes on from where it stood.
  if (GameEvent::GameStatus() != GameState::Pause) return;
  // Reached only while the status is still Pause; one set by something else in the meantime is
  // kept.
  GameEvent::SetGameStatus(resumeStatus_ == GameState::BlockedGame ? GameState::BlockedGame : GameState::WaitAfterClose);
}

}  // namespace cub
