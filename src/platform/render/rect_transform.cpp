/*
 * Computes rectangle sizes from anchors and keeps each transform in step with its anchored
 * position. Sizes and placements are cached under a key made of global change counters and the
 * screen size, so one change to any rectangle's geometry makes them all check again. Sync carries
 * information both ways: a transform moved directly updates the anchored position, and a layout
 * change moves the transform.
 */
#include "platform/render/rect_transform.h"

#include <atomic>
#include <cstring>

#include "platform/core/object.h"
#include "platform/render/screen.h"

namespace eng {

RectTransform& RectOf(Object& o) {
  if (auto* r = o.GetComponent<RectTransform>()) return *r;
  return o.AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  Object* p = object().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Only the direct parent is asked; without a rectangle there, the screen stands in, centred on the
// origin by ParentRect.
Vec2 RectTransform::ParentSize() const {
  if (auto* p = parentRect()) return p->size();
  return {float(Screen::width()), float(Screen::height())};
}

Rect RectTransform::ParentRect() const {
  if (auto* p = parentRect()) return p->rect();
  Vec2 s = ParentSize();
  return {-s.x / 2, -s.y / 2, s.x, s.y};
}

namespace {
std::atomic<std::uint64_t> geometryVersion{1};
}

void RectTransform::NoteGeometryChange() { geometryVersion.fetch_add(1, std::memory_order_relaxed); }

RectTransform::SizeKey RectTransform::CurrentSizeKey() {
  // Both counters only grow, so their sum moves whenever either does.
  return {geometryVersion.load(std::memory_order_relaxed) + Object::structureVersion(), Screen::width(),
          Screen::height()};
}

// Recurses upwards through ParentSize as far as a cached size. Anchors 0 to 1 in a parent 800 wide
// with a delta of -20 give 780.
Vec2 RectTransform::size() const {
  const SizeKey key = CurrentSizeKey();
  if (sizeKey_ == key) return size_;
  Vec2 ps = ParentSize();
  size_ = {(anchorMax_.x - anchorMin_.x) * ps.x + sizeDelta_.x, (anchorMax_.y - anchorMin_.y) * ps.y + sizeDelta_.y};
  sizeKey_ = key;
  return size_;
}

// No Sync is needed here, since the rectangle's own size does not enter its anchor point; children
// see the new key at their next Sync.
void RectTransform::SetSizeDelta(Vec2 v) {
  // The canvases set their size every frame: only a real change (to the bit) forgets sizes.
  const bool same = std::memcmp(&v, &sizeDelta_, sizeof v) == 0;
  sizeDelta_ = v;
  if (!same) NoteGeometryChange();
}

void RectTransform::SetSize(Vec2 s) {
  Vec2 ps = ParentSize();
  SetSizeDelta({s.x - (anchorMax_.x - anchorMin_.x) * ps.x, s.y - (anchorMax_.y - anchorMin_.y) * ps.y});
}

Rect RectTransform::rect() const {
  Vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
  Rect p = ParentRect();
  Vec2 a{mathf::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), mathf::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return {p.x + a.x * p.w, p.y + a.y * p.h};
}

void RectTransform::Sync() const {
  Vec3 local3 = transform().localPosition();
  Vec2 local{local3.x, local3.y};
  // Nothing the anchor point depends on has changed and nobody moved the transform: the
  // transform already stands where this would put it.
  const SizeKey key = CurrentSizeKey();
  if (synced_ && key == syncKey_ && local == lastLocal_) return;
  Vec2 ref = AnchorReference();
  // The first Sync takes the transform's existing position as the truth, so placing an object
  // before its layout is not lost.
  if (!synced_) {
    anchored_ = local - ref;
    synced_ = true;
  } else if (!(local == lastLocal_)) {
    // The move was made against the old anchor point, so that one is subtracted. With lastRef_ 0,
    // a move to 30 and a new ref of 50, the offset is 30 and the transform goes to 80.
    anchored_ = local - lastRef_;  // moved directly (a tween, SetPosition): adopt it
  }
  Vec2 want = ref + anchored_;
  if (!(want == local)) transform().SetLocalPosition({want.x, want.y, local3.z});
  lastLocal_ = want;
  lastRef_ = ref;
  syncKey_ = key;
}

void RectTransform::SyncEach(std::span<const RectTransform* const> rects) {
  const SizeKey key = CurrentSizeKey();
  for (const RectTransform* r : rects) {
    const Vec3 local = r->transform().localPosition();
    // This must remain the same test as the early return in Sync, or rectangles that need placing
    // are skipped.
    if (r->synced_ && key == r->syncKey_ && Vec2{local.x, local.y} == r->lastLocal_) continue;
    r->Sync();
  }
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  Sync();
  anchored_ = p;
  // The geometry counter starts at 1, so a key with version 0 does not match the current one.
  syncKey_ = {};  // the next Sync must place the transform again
  Sync();
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // The Sync before the change takes in any direct move under the old anchors; the one after it
  // places the transform under the new ones. SetPivot and Stretch follow the same order.
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  NoteGeometryChange();
  Sync();
}
void RectTransform::SetPivot(Vec2 v) {
  Sync();
  pivot_ = v;
  NoteGeometryChange();
  Sync();
}

void RectTransform::Stretch() {
  Sync();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = {0, 0};
  // This holds because the first Sync left lastLocal_ equal to the transform, so the second does
  // not mistake the old position for a move.
  anchored_ = {0, 0};
  NoteGeometryChange();
  Sync();
}

}  // namespace eng
