/*
 * Opens the shared notice panel and writes the translated message into its text widget; if the
 * panel, the child or the widget is missing, nothing is written.
 */
#include "ui/level_end/small_notice.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/ui_manager.h"

namespace cub {

void OpenSmallNotice(std::string_view messageKey) {
  eng::Object* notice = UiManager::Instance().OpenUi(UiTag::NoticeLittle);
  if (!notice) return;
  if (eng::Transform* t = notice->transform().Find("Window/message"))
    if (auto* text = t->object().GetComponent<eng::Text>()) text->text = Tr(messageKey);
}

}  // namespace cub
