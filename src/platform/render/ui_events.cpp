/*
 * Routes the pointer to widgets. Install registers the service, a per-frame Process call and the
 * pointer-over-UI query; both callbacks go through Raycast, which walks canvases in reverse
 * drawing order. Process remembers the pressed button in pressed_ between the down and up frames.
 */
#include "platform/render/ui_events.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/button.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/world_sorting.h"

namespace eng {

UiEventSystem& UiEventSystem::Install(World& world) {
  auto sp = std::make_shared<UiEventSystem>(world);
  // The callbacks hold a weak pointer, so they neither keep the service alive nor touch it once it
  // is gone.
  std::weak_ptr<UiEventSystem> weak = sp;
  auto& es = world.SetService(std::move(sp));
  world.AddHook(Phase::Input, [weak](float) { if (auto s = weak.lock()) s->Process(); }, 100);
  Input::SetPointerOverUiQuery([weak](Vec2 p) {
    auto s = weak.lock();
    return s && s->Raycast(p) != nullptr;
  });
  return es;
}

namespace {
Graphic* TopmostIn(const Canvas& c, Vec2 raster, const ViewMapping& view) {
  std::vector<Canvas::Entry> entries;
  c.CollectGraphics(entries);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->graphic->raycastTarget && it->blocksRaycasts && it->graphic->HitTest(raster, view)) return it->graphic;
  return nullptr;
}
}  // namespace

Graphic* UiEventSystem::Raycast(Vec2 screen) const {
  // Raster coordinates run y down, the pointer's y up: at height 1000, y 900 becomes 100.
  Vec2 raster{screen.x, float(Screen::height()) - screen.y};
  std::vector<Canvas*> screens = ScreenCanvasesInOrder(world_);
  // Fits each canvas to the current screen before its widgets are hit-tested.
  for (Canvas* c : screens) c->FitToScreen();
  ViewMapping sv = ViewMapping::ForScreen();
  for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    if (Graphic* g = TopmostIn(**it, raster, sv)) return g;
  const Camera* cam = Camera::main(world_);
  ViewMapping wv = ViewMapping::ForCamera(cam);
  std::vector<SortedItem> items = CollectWorldItems(world_, cam, WorldItems::CanvasesOnly);
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (it->canvas)
      if (Graphic* g = TopmostIn(*it->canvas, raster, wv)) return g;
  return nullptr;
}

Button* UiEventSystem::ButtonFor(Graphic* hit) {
  if (!hit) return nullptr;
  // Climbs from the hit widget through its parents, passing over disabled buttons.
  for (Object* o = &hit->object(); o; o = o->parent())
    if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

void UiEventSystem::Process() {
  if (Input::GetMouseButtonDown(0)) {
    if (Button* old = pressed_.get()) old->pressed_ = false;
    Button* b = ButtonFor(Raycast(Input::mousePosition()));
    // A button that is not interactable still absorbs the press; the search does not go on to
    // another one.
    pressed_ = b && b->IsInteractable() ? b->ref<Button>() : Ref<Button>();
    if (Button* p = pressed_.get()) p->pressed_ = true;
  }
  if (Input::GetMouseButtonUp(0)) {
    Button* p = pressed_.get();
    pressed_.reset();
    if (!p) return;
    p->pressed_ = false;
    // Click comes last, after the pressed state is cleared, so a handler already sees the button
    // released.
    if (ButtonFor(Raycast(Input::mousePosition())) == p) p->Click();
  }
}

}  // namespace eng
