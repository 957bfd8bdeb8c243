#pragma once
// A rectangle laid out in its parent's rectangle, as UI layouts do: anchors (fractions of the
// parent rectangle), a pivot (fraction of its own), a size delta and an anchored position (the
// pivot's offset from the anchor point). The object's Transform stays the one truth for
// placement: the anchored position is kept in step with it, so tweens that move the transform
// and layout changes that move the anchors both work. Units are canvas units.
#include <cstdint>
#include <span>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class RectTransform : public Component {
 public:
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  /// Changing anchors or pivot keeps the anchored position, so the rectangle moves.
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetSizeDelta(Vec2 v);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  /// Size in canvas units: the anchors' span of the parent plus the size delta. Remembered
  /// until a rectangle's anchors, pivot or size delta, the screen size, a parent or a set of
  /// components changes anywhere (a frame's layout computes each size once, not once per
  /// rectangle below it).
  Vec2 size() const;
  /// Sets the size keeping the anchors (changes the size delta).
  void SetSize(Vec2 size);
  /// The rectangle in the object's local space: lower-left at -pivot * size.
  Rect rect() const;
  /// Anchors at the parent's corners, no size delta, pivot in the middle, no offset.
  void Stretch();

  /// The nearest rectangle above, or null (a root canvas or a free rectangle).
  RectTransform* parentRect() const;
  /// Moves the transform so that the anchored position holds against the current parent
  /// rectangle; the layout pass calls it top-down before drawing and hit tests.
  void Sync() const;
  /// Sync() of each rectangle in turn, the layout key read once (no Sync changes it) and the
  /// ones already in place passed over without a call.
  static void SyncEach(std::span<const RectTransform* const> rects);

 private:
  Vec2 AnchorReference() const;
  Vec2 ParentSize() const;
  Rect ParentRect() const;
  /// Something a size may depend on has changed (in any rectangle).
  static void NoteGeometryChange();

  // What size() was computed under: the geometry and structure counters and the screen.
  struct SizeKey {
    std::uint64_t version = 0;
    int screenWidth = 0, screenHeight = 0;
    bool operator==(const SizeKey&) const = default;
  };
  static SizeKey CurrentSizeKey();
  mutable SizeKey sizeKey_{}, syncKey_{};
  mutable Vec2 size_{};

  Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};
  mutable Vec2 anchored_{};
  mutable Vec2 lastLocal_{}, lastRef_{};
  mutable bool synced_ = false;
};

/// The RectTransform of an object, added when it has none.
RectTransform& RectOf(Object& o);

}  // namespace eng
