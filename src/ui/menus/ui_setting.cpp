/*
 * Opens the settings panel at a button and closes it by folding the row and then deactivating the
 * object. OpenUi calls Place even if the panel was already active, so its row fans out again from
 * the given button.
 */
#include "ui/menus/ui_setting.h"

#include "platform/core/object.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiSetting* UiSetting::OpenUi(eng::Object* parent) {
  eng::Object* o = UiManager::Instance().OpenUi(UiTag::Setting);
  UiSetting* s = o ? o->GetComponent<UiSetting>() : nullptr;
  if (s) s->Place(parent);
  return s;
}

void UiSetting::OnEnable() {
  Place(nullptr);  // OpenUi places it again from its button
  UiBase::OnEnable();
}

std::vector<eng::Object*> UiSetting::Row() const {
  std::vector<eng::Object*> row;
  for (eng::Object* b : {soundOn.get(), musicOn.get()})
    if (b) row.push_back(b);
  return row;
}

void UiSetting::CloseAnimation() {
  auto self = ref<UiSetting>();
  FoldThen([self] {
    if (UiSetting* s = self.get()) {
      // Cleared by hand because deactivating the object does not end the fold state.
      s->folding_ = false;
      s->object().SetActive(false);
    }
  });
}

}  // namespace cub
