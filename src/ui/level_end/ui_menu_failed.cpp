/*
 * Opens the failure panel for a lost level and charges the life in OpenUi, so neither OnEnable nor
 * UiClose touches the life count. OnEnable clears the leaving flag whenever the panel becomes
 * active, and UiClose sets it on the way to the map.
 */
#include "ui/level_end/ui_menu_failed.h"

#include <string>

#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "platform/render/text.h"
#include "ui/level_end/level_end_common.h"
#include "ui/ui_manager.h"

namespace cub {

UiMenuFailed* UiMenuFailed::OpenUi() {
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::MenuFailed);
  UiMenuFailed* failed = panel ? panel->GetComponent<UiMenuFailed>() : nullptr;
  // A panel that cannot be made costs no life and sends no event.
  if (!failed) return nullptr;
  if (InitScript* init = InitScript::Instance()) init->SpendLife(1);
  TrackLevelEvent("GameOver", keys::OpenLevel.Get());
  return failed;
}

void UiMenuFailed::OnEnable() {
  leaving_ = false;
  if (auto* t = level.get()) t->text = std::to_string(keys::OpenLevel.Get());
  UiBase::OnEnable();
}

void UiMenuFailed::UiClose() {
  if (leaving_) return;  // a second tap while the mask closes
  leaving_ = true;
  UiBase::UiClose();
  LeaveLevelForMap(world());
}

}  // namespace cub
