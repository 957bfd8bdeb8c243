#include "ui/notice/ui_notice_little.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiNoticeLittle* UiNoticeLittle::OpenUi() {
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::NoticeLittle);
  if (!panel) return nullptr;
  panel->transform().SetAsLastSibling();
  return panel->GetComponent<UiNoticeLittle>();
}

void UiNoticeLittle::NoticeNoCoin() { Show(kNoCoin, kNoCoinSize); }
void UiNoticeLittle::NoticeNoVideo() { Show(kNoVideo, kNoVideoSize); }
void UiNoticeLittle::NoticeTomorrow() { Show(kTomorrow, kTomorrowSize); }

void UiNoticeLittle::Show(std::string_view key, int fontSize) {
  shownKey_ = std::string(key);
  if (eng::Text* t = message.get()) {
    t->text = Tr(key);
    t->fontSize = fontSize;
  }
}

void UiNoticeLittle::UiClose() {
  UiBase::UiClose();
  CloseAnimated([] {
    if (UiManager* m = UiManager::Existing()) m->CloseUi(UiTag::NoticeLittle);
  });
}

}  // namespace cub
