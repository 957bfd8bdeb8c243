/*
 * Holds back CloseUi until the closing animation ends.
 */
#include "ui/ui_panel.h"

#include "ui/ui_manager.h"

namespace cub {

void UiPanel::UiClose() {
  UiBase::UiClose();
  const UiTag t = tag;
  CloseAnimated([t] {
    // Existing() rather than Instance(), so a late callback builds no new manager.
    if (UiManager* m = UiManager::Existing()) m->CloseUi(t);
  });
}

}  // namespace cub
