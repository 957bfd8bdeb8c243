/*
 * Each notice method pairs a language key with its own font size and passes both to Show, which
 * fills in the message widget if there is one.
 */
#include "ui/notice/ui_notice_little.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/notice/open_in_front.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiNoticeLittle* UiNoticeLittle::OpenUi() { return OpenInFront<UiNoticeLittle>(UiTag::NoticeLittle); }

void UiNoticeLittle::NoticeNoCoin() { Show(kNoCoin, kNoCoinSize); }
void UiNoticeLittle::NoticeNoVideo() { Show(kNoVideo, kNoVideoSize); }
void UiNoticeLittle::NoticeTomorrow() { Show(kTomorrow, kTomorrowSize); }

void UiNoticeLittle::Show(std::string_view key, int fontSize) {
  // Kept untranslated and set even without a widget, so shownKey() does not depend on the
  // language.
  shownKey_ = std::string(key);
  if (eng::Text* t = message.get()) {
    t->text = Tr(key);
    t->fontSize = fontSize;
  }
}

}  // namespace cub
