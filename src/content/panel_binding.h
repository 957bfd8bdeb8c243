#pragma once
// Binding a panel's component to its template: its widgets by path below the panel's root, and
// its buttons to its calls.
//
//   notice.message = WidgetAt<eng::Text>(root, "Window/message");
//   notice.glow = ObjectAt(root, "Window/glow");
//   Bind(root, "Window/OK", notice, &UiNotice::UiClose);
#include <string_view>

#include "content/templates_panels.h"
#include "platform/core/object.h"
#include "platform/render/button.h"

namespace cub {

/// The widget W on the object at a path below root, or an empty reference.
template <class W>
eng::Ref<W> WidgetAt(eng::Object& root, std::string_view path) {
  eng::Object* o = FindIn(root, path);
  W* w = o ? o->GetComponent<W>() : nullptr;
  return w ? w->template ref<W>() : eng::Ref<W>{};
}

/// The object at a path below root, or an empty reference.
inline eng::Ref<eng::Object> ObjectAt(eng::Object& root, std::string_view path) {
  eng::Object* o = FindIn(root, path);
  return o ? o->ref() : eng::Ref<eng::Object>{};
}

/// Binds the button at a path below root to a call on the panel's component (a call of the
/// component's own class or of a base; nothing when the template has no such button); the call
/// is dropped once the component is gone.
template <class Panel, class Base>
void Bind(eng::Object& root, std::string_view path, Panel& panel, void (Base::*call)()) {
  eng::Object* o = FindIn(root, path);
  eng::Button* b = o ? o->GetComponent<eng::Button>() : nullptr;
  if (!b) return;
  auto self = panel.template ref<Panel>();
  b->onClick.Subscribe(self, [self, call] {
    if (Panel* p = self.get()) (p->*call)();
  });
}

}  // namespace cub
