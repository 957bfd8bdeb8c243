#pragma once
// A canvas holds UI widgets below it. A screen-space canvas covers the screen: its units are
// screen pixels divided by its scale factor (a reference resolution scales the UI with the
// screen), and it is drawn over the world, canvases of higher sorting order on top. A
// world-space canvas is a rectangle in the world drawn with the camera, sorted among sprites by
// its sorting layer and order. Widgets draw in hierarchy order (later siblings on top).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sorting_place.h"

namespace eng {

class Graphic;
class DrawList;
class RectTransform;
class RendererRegistry;
struct ViewMapping;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
/// How a reference resolution scales with the screen: blend width and height matching, or keep
/// the whole reference area visible (Expand), or fill the screen with it (Shrink).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

/// Sorting layer and order place a world-space canvas among sprites; screen canvases sort by
/// order only.
class Canvas : public Component, public SortingPlace {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// A canvas inside another sorts on its own only when set.
  bool overrideSorting = false;

  /// Scale with the screen: (0, 0) keeps one unit per pixel.
  Vec2 referenceResolution{0, 0};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the width, 1 the height, between blends them (logarithmically).
  float matchWidthOrHeight = 0;

  /// Screen pixels per canvas unit (1 for world-space canvases).
  float scaleFactor() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  /// True when no canvas above it sorts it (it is drawn as its own item).
  bool isSortingRoot() const;
  /// The canvas that decides how this one is drawn (itself for a root).
  const Canvas& rootCanvas() const;

  /// Places a screen-space canvas over the screen; nothing for world-space ones.
  void FitToScreen();

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

  /// One widget to draw or hit, with what the groups above it say.
  struct Entry {
    Graphic* graphic;
    float alpha;         // product of the canvas groups' alphas
    bool blocksRaycasts; // no group above turned hits off
    bool interactable;   // no group above turned interaction off
  };
  /// The active widgets of this canvas in drawing order; canvases that sort on their own are
  /// left out (they are items of their own). Also lays out the rectangles on the way.
  void CollectGraphics(std::vector<Entry>& out) const;
  /// What CollectGraphics does to the rectangles, without collecting anything. With `placed`,
  /// also lists the rectangles it placed (in the order it placed them).
  void LayOutRects(std::vector<const RectTransform*>* placed = nullptr) const;

 private:
  std::weak_ptr<RendererRegistry> registry_;
};

/// Fades and switches off hits and interaction for a whole subtree of widgets.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Screen-space canvases of a world that sort on their own, in drawing order.
std::vector<Canvas*> ScreenCanvasesInOrder(World& w);
/// Every enabled canvas of the world, in the order they were enabled.
const std::vector<Canvas*>& EnabledCanvases(World& w);

}  // namespace eng
