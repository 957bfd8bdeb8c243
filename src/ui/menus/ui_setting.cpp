#include "ui/menus/ui_setting.h"

#include "platform/core/object.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiSetting* UiSetting::OpenUi(eng::Object* parent) {
  eng::Object* o = UiManager::Instance().OpenUi(UiTag::Setting);
  UiSetting* s = o ? o->GetComponent<UiSetting>() : nullptr;
  if (s) s->Prepare(parent);
  return s;
}

void UiSetting::Awake() {
  if (eng::Object* close = closeSetting.get()) templateClose_ = _closePos = close->transform().localPosition();
}

void UiSetting::OnEnable() {
  Prepare(nullptr);  // OpenUi places it again from its button
  UiBase::OnEnable();
}

void UiSetting::Prepare(eng::Object* parent) {
  folding_ = false;
  _closePos = parent ? PanelPointOf(*parent) : templateClose_;
  if (eng::Object* close = closeSetting.get()) FanOut(*close, _closePos, {soundOn.get(), musicOn.get()}, spacing);
  SoundInit();
  MusicInit();
}

void UiSetting::CloseAnimation() {
  if (folding_) return;
  folding_ = true;
  UiBase::UiClose();
  std::vector<eng::Object*> row;
  for (eng::Object* b : {soundOn.get(), musicOn.get()})
    if (b) row.push_back(b);
  auto self = ref<UiSetting>();
  Fold(row, _closePos, [self] {
    if (UiSetting* s = self.get()) {
      s->folding_ = false;
      s->object().SetActive(false);
    }
  });
}

}  // namespace cub
