/*
 * Fills the notice panels with a message and, for gains, an amount and a picture. The public
 * functions all go through OpenNotice, which opens the panel and sets the translated message; Gain
 * then adds the amount and the icon. Widgets are looked up by their path inside the panel, so
 * these paths must match the panel's layout, and a widget that is not found is skipped.
 */
#include "ui/level_start/level_start_notices.h"

#include <string>
#include <string_view>

#include "economy/init_script.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

// Null when the panel, the path or the component is missing, so callers test the result before
// writing to it.
template <class T>
T* WidgetAt(eng::Object* panel, std::string_view path) {
  eng::Transform* t = panel ? panel->transform().Find(path) : nullptr;
  return t ? t->object().GetComponent<T>() : nullptr;
}

// Opens a notice on top of the panels already showing and puts a message in it.
eng::Object* OpenNotice(UiTag tag, std::string_view messageKey) {
  eng::Object* panel = UiManager::Instance().OpenUi(tag);
  if (!panel) return nullptr;
  panel->transform().SetAsLastSibling();
  if (auto* message = WidgetAt<eng::Text>(panel, "Window/message")) message->text = Tr(messageKey);
  return panel;
}

void Gain(std::string_view messageKey, std::string_view picture, int count) {
  eng::Object* panel = OpenNotice(UiTag::Notice, messageKey);
  if (!panel) return;
  if (auto* amount = WidgetAt<eng::Text>(panel, "Window/amount")) amount->text = "x" + std::to_string(count);
  auto* icon = WidgetAt<eng::Image>(panel, "Window/icon");
  const eng::PictureLibrary* pictures = eng::PictureLibrary::Of(panel->world());
  // A picture the library does not hold leaves the icon's present sprite in place.
  if (icon && pictures && pictures->Contains(picture)) icon->sprite = pictures->Find(picture);
}

}  // namespace

void NoticeNoVideo() { OpenNotice(UiTag::NoticeLittle, "The Video is loading\nplease try again later!"); }

void NoticeItem(BoostType type, int count) {
  // A value outside these three cases opens no notice.
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return Gain("You got Broader-vision", "icon_swap", count);
    case BoostType::AimBoost: return Gain("You got Super-aim", "aim_hint", count);
    case BoostType::ColorBallBoost: return Gain("You got Rainbow bubble", "ball_rainbow", count);
  }
}

void NoticeGems(int count) { Gain("You got Gems!", "gem", count); }

}  // namespace cub
