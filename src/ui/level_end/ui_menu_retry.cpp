/*
 * Offers a replay of the level or a way out of it. Both answers and the close button check one
 * shared flag, so the first answer shuts out everything after it until OnEnable clears the flag.
 */
#include "ui/level_end/ui_menu_retry.h"

#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "ui/level_end/level_end_common.h"
#include "ui/ui_manager.h"

namespace cub {

UiMenuRetry* UiMenuRetry::OpenUi() {
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::MenuRetry);
  return panel ? panel->GetComponent<UiMenuRetry>() : nullptr;
}

void UiMenuRetry::OnEnable() {
  leaving_ = false;
  UiBase::OnEnable();
}

void UiMenuRetry::RetryThisGame() {
  if (leaving_) return;
  leaving_ = true;
  ReplayLevel(object());
}

void UiMenuRetry::QuitThisGame() {
  if (leaving_) return;  // a second tap would spend a second life
  leaving_ = true;
  if (InitScript* init = InitScript::Instance()) init->SpendLife(1);
  LeaveLevelForMap(world(), keys::OpenLevel.Get());
}

void UiMenuRetry::UiClose() {
  if (leaving_) return;
  UiBase::UiClose();
  // The callback uses Existing, so it does nothing when no panel manager is left.
  CloseAnimated([] {
    if (UiManager* m = UiManager::Existing()) m->CloseUi(UiTag::MenuRetry);
  });
}

}  // namespace cub
