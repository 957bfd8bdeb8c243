/*
 * Scales canvases to the screen and gathers what they draw. CollectGraphics and LayOutRects share
 * one walk down the object tree, which either lists graphics with their inherited group settings
 * or only places rectangles. Nested canvases belong to the walk of the canvas above unless they
 * override sorting, in which case they are walked on their own. Enabled canvases sit in the
 * world's renderer registry, from which the screen-space sorting roots are picked and ordered.
 */
#include "platform/render/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_transform.h"
#include "platform/render/renderer2d.h"
#include "platform/render/screen.h"

namespace eng {

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  if (!root.isScreenSpace()) return 1;
  // Guards the divisions below.
  if (root.referenceResolution.x <= 0 || root.referenceResolution.y <= 0) return 1;
  float sw = float(Screen::width()) / root.referenceResolution.x;
  float sh = float(Screen::height()) / root.referenceResolution.y;
  switch (root.screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sw, sh);
    case ScreenMatchMode::Shrink: return std::max(sw, sh);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // Blending the logarithms makes doubling and halving cancel: sw 2 and sh 0.5 at match 0.5 give
  // 1, where a plain average would give 1.25.
  return std::exp2(mathf::Lerp(std::log2(sw), std::log2(sh), mathf::Clamp01(root.matchWidthOrHeight)));
}

bool Canvas::isSortingRoot() const {
  if (overrideSorting) return true;
  Object* p = object().parent();
  return !p || !p->GetComponentInParent<Canvas>();
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* c = this;
  // Does not stop at the first canvas found, so the topmost one wins.
  for (Object* p = object().parent(); p; p = p->parent())
    if (auto* above = p->GetComponent<Canvas>()) c = above;
  return *c;
}

void Canvas::FitToScreen() {
  Object* p = object().parent();
  if (!isScreenSpace() || (p && p->GetComponentInParent<Canvas>())) return;
  float s = scaleFactor();
  auto& rt = RectOf(object());
  // Size and scale cancel out: a screen 1920 wide at s = 2 gets a width of 960, which the scale
  // below brings back to 1920 pixels.
  rt.SetSizeDelta({float(Screen::width()) / s, float(Screen::height()) / s});
  transform().SetPosition({float(Screen::width()) / 2, float(Screen::height()) / 2, 0});
  transform().SetRotation(0);
  transform().SetLocalScale({s, s, 1});
}

namespace {
// out null: only the rectangles are placed (a frame that is not drawn), and listed in `placed`
// when it is given. `above` is the rectangle of o's parent (the caller's own, known already).
void Collect(const Object& o, const RectTransform* above, float alpha, bool blocks, bool interactable, bool isRoot,
             std::vector<Canvas::Entry>* out, std::vector<const RectTransform*>* placed) {
  if (o.IsDestroyed() || !o.activeInHierarchy()) return;
  // The flag keeps a sorting root from being cut out of its own walk. An overriding canvas that is
  // disabled is not skipped, so its graphics fall to the canvas above.
  if (!isRoot)
    if (auto* c = o.GetComponent<Canvas>(); c && c->isActiveAndEnabled() && c->overrideSorting) return;
  auto* r = o.GetComponent<RectTransform>();
  // An object without a RectTransform breaks the chain: its children get a null above and are not
  // synced. Parents are visited first, so placed lists a rectangle after the one it hangs from.
  if (r && above) {
    r->Sync();
    if (placed) placed->push_back(r);
  }
  if (!out) {
    for (Transform* t : o.transform().children())
      Collect(t->object(), r, alpha, blocks, interactable, false, nullptr, placed);
    return;
  }
  // These are by-value parameters, so a group affects its own subtree and not its siblings. Nested
  // alphas multiply: 0.5 inside 0.5 gives 0.25.
  for (auto* g : o.GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    alpha *= g->alpha;
    blocks = blocks && g->blocksRaycasts;
    interactable = interactable && g->interactable;
  }
  for (auto* g : o.GetComponents<Graphic>())
    if (g->enabled()) out->push_back({g, alpha, blocks, interactable});
  for (Transform* t : o.transform().children())
    Collect(t->object(), r, alpha, blocks, interactable, false, out, nullptr);
}

const RectTransform* RectAbove(const Object& o) {
  const Object* p = o.parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}
}  // namespace

void Canvas::CollectGraphics(std::vector<Entry>& out) const {
  if (!isActiveAndEnabled()) return;
  Collect(object(), RectAbove(object()), 1, true, true, isSortingRoot(), &out, nullptr);
}

void Canvas::LayOutRects(std::vector<const RectTransform*>* placed) const {
  if (!isActiveAndEnabled()) return;
  Collect(object(), RectAbove(object()), 1, true, true, isSortingRoot(), nullptr, placed);
}

void Canvas::OnEnable() {
  auto reg = RendererRegistry::Of(world());
  reg->Add(this);
  registry_ = reg;
}

void Canvas::OnDisable() {
  if (auto r = registry_.lock()) r->Remove(this);
  // Cleared so that the destructor does not remove the canvas a second time.
  registry_.reset();
}

Canvas::~Canvas() {
  if (auto r = registry_.lock()) r->Remove(this);
}

const std::vector<Canvas*>& EnabledCanvases(World& w) { return RendererRegistry::Of(w)->canvases(); }

std::vector<Canvas*> ScreenCanvasesInOrder(World& w) {
  std::vector<Canvas*> out;
  for (Canvas* c : EnabledCanvases(w))
    if (c->isActiveAndEnabled() && c->isSortingRoot() && c->rootCanvas().isScreenSpace()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // Equal sorting orders fall back to creation order, the later canvas coming last.
    return a->creationSerial() < b->creationSerial();
  });
  return out;
}

}  // namespace eng
