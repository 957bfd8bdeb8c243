/*
 * Gives renderers and world-space canvases one common drawing order. CollectWorldItems filters
 * what the registry holds, KeyFor builds each item's key from its enclosing sorting groups, and
 * DrawnBefore compares keys level by level. Readers that want the topmost item first, such as
 * UiEventSystem::Raycast, walk the result backwards.
 */
#include "platform/render/world_sorting.h"

#include <algorithm>

#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/renderer2d.h"

namespace eng {

bool DrawnBefore(const SortKey& a, const SortKey& b) {
  // A key holds at most kMaxDepth levels; saying so also lets the optimiser see the bound.
  const int n = std::min({a.depth, b.depth, SortKey::kMaxDepth});
  // The first differing level decides. Two items in the same group tie on that group's level and
  // are told apart further in, while an item outside is compared with the group as a whole.
  for (int i = 0; i < n; ++i) {
    const SortLevel& x = a.levels[std::size_t(i)];
    const SortLevel& y = b.levels[std::size_t(i)];
    if (x.rank != y.rank) return x.rank < y.rank;
    if (x.order != y.order) return x.order < y.order;
    // Reversed on purpose: z 5 is drawn before z 2, so the nearer one covers it.
    if (x.z != y.z) return x.z > y.z;
    if (x.serial != y.serial) return x.serial < y.serial;
  }
  return a.depth < b.depth;
}

namespace {
// Groups from the outermost down, then the item's own level. Only the objects the registry
// names as group holders are asked for their group.
SortKey KeyFor(const Object& o, SortLevel own, const RendererRegistry& reg) {
  SortKey k;
  // With no sorting groups in the registry the walk up the parents is skipped.
  if (reg.sortingGroups() == 0) {
    k.levels[0] = own;
    k.depth = 1;
    return k;
  }
  std::array<SortLevel, SortKey::kMaxDepth> groups{};
  // Groups are gathered innermost first. Under A > B > C > D the walk stores D, C, B; on reaching
  // A it shifts D out, leaving C, B, A.
  int ng = 0;
  for (const Object* p = &o; p; p = p->parent()) {
    if (!reg.MayHoldGroup(p)) continue;
    if (auto* g = p->GetComponent<SortingGroup>(); g && g->isActiveAndEnabled()) {
      // Only the outermost kMaxDepth - 1 groups count; deeper nesting sorts by the outer ones.
      if (ng == SortKey::kMaxDepth - 1) std::shift_left(groups.begin(), groups.begin() + ng, 1), --ng;
      groups[std::size_t(ng++)] = {g->sortingLayerRank(), g->sortingOrder, p->transform().position().z, g->creationSerial()};
    }
  }
  // Reverses them to A, B, C. At most kMaxDepth - 1 groups remain, so the item's own level still
  // has a slot.
  for (int i = ng - 1; i >= 0; --i) k.levels[std::size_t(k.depth++)] = groups[std::size_t(i)];
  k.levels[std::size_t(k.depth++)] = own;
  return k;
}
}  // namespace

std::vector<SortedItem> CollectWorldItems(World& w, const Camera* cam, WorldItems which) {
  // No camera means no culling by layer.
  LayerMask mask = cam ? cam->cullingMask : layers::kAll;
  std::vector<SortedItem> items;
  auto reg = RendererRegistry::Of(w);
  if (which == WorldItems::All) {
    items.reserve(reg->renderers().size() + 4);
    for (Renderer2D* r : reg->renderers()) {
      if (!r->visible || !r->isActiveAndEnabled()) continue;
      const Object& o = r->object();
      if (!(mask & Layers::Mask(o.layer()))) continue;
      SortedItem it;
      it.renderer = r;
      it.key = KeyFor(o, {r->sortingLayerRank(), r->sortingOrder, r->transform().position().z, r->creationSerial()}, *reg);
      items.push_back(it);
    }
  }
  for (Canvas* c : reg->canvases()) {
    // Just canvases that sort for themselves become items, and those under a screen-space root are
    // left out.
    if (!c->isActiveAndEnabled() || !c->isSortingRoot() || c->rootCanvas().isScreenSpace()) continue;
    if (!(mask & Layers::Mask(c->object().layer()))) continue;
    SortedItem it;
    it.canvas = c;
    it.key = KeyFor(c->object(), {c->sortingLayerRank(), c->sortingOrder, c->transform().position().z, c->creationSerial()}, *reg);
    items.push_back(it);
  }
  // std::sort does not keep the order of equal elements; the creation serial in the key settles
  // ties.
  std::sort(items.begin(), items.end(), [](const SortedItem& a, const SortedItem& b) { return DrawnBefore(a.key, b.key); });
  return items;
}

}  // namespace eng
