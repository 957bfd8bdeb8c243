#include "app/tap_finder.h"

#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/draw_list.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_transform.h"
#include "platform/render/screen.h"
#include "platform/render/ui_events.h"
#include "ui/lang_text.h"
#include "ui/tap_target.h"
#include "ui/ui_base.h"

namespace cub {
namespace {

// The middle of a widget on screen (pixels, y up), as the pointer must touch it.
eng::Vec2 WidgetCentre(const eng::World& w, eng::Graphic& g) {
  eng::Canvas* canvas = g.canvas();
  if (!canvas) return {};
  const eng::Canvas& root = canvas->rootCanvas();
  eng::RectTransform& rt = g.rectTransform();
  rt.Sync();
  const eng::Rect r = rt.rect();
  const eng::Vec3 world = rt.transform().TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
  const eng::ViewMapping view =
      root.isScreenSpace() ? eng::ViewMapping::ForScreen() : eng::ViewMapping::ForCamera(eng::Camera::main(w));
  const eng::Vec2 raster = view.ToRaster(world);
  return {raster.x, float(eng::Screen::height()) - raster.y};
}

// The label key of a button: the text its LangText was made with.
bool LabelIs(const eng::Button& b, const std::string& key) {
  for (const LangText* t : b.object().GetComponentsInChildren<LangText>())
    if (t->sourceText == key) return true;
  return false;
}

// A panel still popping open moves its buttons under the finger: a player waits for it.
bool OnAnOpeningPanel(const eng::Button& b) {
  const UiBase* panel = b.object().GetComponentInParent<UiBase>();
  return panel && panel->opening();
}

// The live Ts of the world, or only those below `within` (a panel): the smaller search.
template <class T>
std::vector<T*> Candidates(const eng::World& world, const eng::Object* within) {
  return within ? within->GetComponentsInChildren<T>() : world.FindObjectsOfType<T>();
}

}  // namespace

std::optional<eng::Vec2> FindTapPoint(const eng::World& world, const std::string& name, const eng::Object* within) {
  const eng::UiEventSystem* events = world.Service<eng::UiEventSystem>();
  for (eng::Button* b : Candidates<eng::Button>(world, within)) {
    if (!b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    if (b->object().name() != name && !LabelIs(*b, name)) continue;
    if (OnAnOpeningPanel(*b)) continue;
    eng::Graphic* g = b->targetGraphic.get();
    if (!g) g = b->object().GetComponent<eng::Graphic>();
    if (!g || !g->canvas()) continue;
    const eng::Vec2 at = WidgetCentre(world, *g);
    // Shown means a tap there reaches it: not off the screen, not under another panel.
    if (events && eng::UiEventSystem::ButtonFor(events->Raycast(at)) != b) continue;
    return at;
  }
  for (TapTarget* t : Candidates<TapTarget>(world, within)) {
    if (t->tapName != name || !t->isActiveAndEnabled()) continue;
    if (eng::Graphic* g = t->object().GetComponent<eng::Graphic>(); g && g->canvas()) return WidgetCentre(world, *g);
    const eng::Vec3 p = t->transform().position();
    const eng::Vec2 at = WorldToScreen(world, {p.x, p.y});
    // Off the screen (the map scrolled elsewhere) it cannot be tapped yet.
    if (at.x < 0 || at.y < 0 || at.x > float(eng::Screen::width()) || at.y > float(eng::Screen::height())) continue;
    return at;
  }
  return std::nullopt;
}

}  // namespace cub
