#include "content/shop_panels.h"

#include <string_view>

#include "content/scene_objects.h"
#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/render/button.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/ui_tag.h"

namespace cub {
namespace {

template <class W>
eng::Ref<W> WidgetAt(eng::Object& root, std::string_view path) {
  eng::Object* o = FindIn(root, path);
  W* w = o ? o->GetComponent<W>() : nullptr;
  return w ? w->template ref<W>() : eng::Ref<W>{};
}

// Binds a button below root to a call on the panel's component.
template <class Panel>
void Bind(eng::Object& root, std::string_view path, Panel& panel, void (Panel::*call)()) {
  eng::Object* o = FindIn(root, path);
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  auto self = panel.template ref<Panel>();
  b->onClick.Subscribe(self, [self, call] {
    if (Panel* p = self.get()) (p->*call)();
  });
}

void InstallNotice(eng::Object& root) {
  auto& notice = root.AddComponent<UiNotice>();
  notice.icon = WidgetAt<eng::Image>(root, "Window/iconHolder/icon");
  notice.message = WidgetAt<eng::Text>(root, "Window/message");
  notice.amount = WidgetAt<eng::Text>(root, "Window/amount");
  if (eng::Object* glow = FindIn(root, "Window/glow")) notice.glow = glow->ref();
  eng::World& w = root.world();
  notice.gemsIcon = ScenePicture(w, "gem");
  notice.extraSwitchBallsIcon = ScenePicture(w, "prize_extra");
  notice.colorBallIcon = ScenePicture(w, "ball_rainbow");
  notice.aimIcon = ScenePicture(w, "prize_aim");
  Bind(root, "Window/OK", notice, &UiNotice::UiClose);
}

void InstallNoticeLittle(eng::Object& root) {
  auto& notice = root.AddComponent<UiNoticeLittle>();
  notice.title = WidgetAt<eng::Text>(root, "Window/Ribbon/title");
  notice.message = WidgetAt<eng::Text>(root, "Window/message");
  Bind(root, "Window/OK", notice, &UiNoticeLittle::UiClose);
}

}  // namespace

void RegisterShopPanels() {
  SetPanelComponent(UiTag::Notice, InstallNotice);
  SetPanelComponent(UiTag::NoticeLittle, InstallNoticeLittle);
}

}  // namespace cub
