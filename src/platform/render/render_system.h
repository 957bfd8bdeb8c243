#pragma once
// Builds the frame in the world's draw phase: world renderers and world-space canvases sorted
// (sorting layer, order, depth, creation; sorting groups as one item), then world overlays
// (debug drawing), then screen-space canvases by sorting order; and hands it to the backend.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/layers.h"
#include "platform/render/draw_list.h"

namespace eng {

class World;
class RenderBackend;
class FontMetrics;
class Camera;
class Canvas;
class RectTransform;
enum class RenderMode;

class RenderSystem {
 public:
  RenderSystem(World& world, std::shared_ptr<RenderBackend> backend);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;
  /// Attaches a render system to the world (a service) and draws in its draw phase.
  static RenderSystem& Install(World& world, std::shared_ptr<RenderBackend> backend);

  /// The frame as it would be drawn now (also lays out canvases).
  void BuildFrame(DrawList& out);
  /// What building a frame does to the scene, without the frame: screen canvases fitted and
  /// widget rectangles placed, canvases in drawing order. The canvases and rectangles it visits
  /// are remembered until something that decides that set changes (see LayoutPlan).
  void LayOut();
  /// Builds and submits a frame (only lays out for a backend that wants no frames); the draw
  /// phase calls it.
  void Draw();
  /// While set, frames are built but not handed to the backend until SubmitLastFrame: a
  /// headless run that wants only its last frame's pixels skips rasterising the others.
  void DeferPixels(bool on) { deferPixels_ = on; }
  /// Hands the last built frame to the backend if it has not had it yet.
  void SubmitLastFrame();
  /// Commands of the last drawn frame.
  const DrawList& lastFrame() const { return frame_; }

  /// Extra world-space drawing after the world's items and before screen canvases (the
  /// physics debug view); returns an id for RemoveOverlay.
  using Overlay = std::function<void(DrawList&, const ViewMapping&)>;
  int AddWorldOverlay(Overlay overlay);
  void RemoveOverlay(int id);

  FontMetrics* fontMetrics() const;
  /// Moves whenever a render system is made or freed (any world's), so what was read from a
  /// world's render system, such as its font metrics, can be kept until it moves.
  static std::uint64_t generation();
  RenderBackend& backend() const { return *backend_; }
  /// Clear colour when the scene has no camera.
  Color fallbackClearColor = Color::Black();
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  World& world_;
  std::shared_ptr<RenderBackend> backend_;
  DrawList frame_;
  std::vector<std::pair<int, Overlay>> overlays_;
  int nextOverlay_ = 1;
  std::uint64_t framesDrawn_ = 0;
  Color clear_ = Color::Black();
  bool deferPixels_ = false;
  bool submitted_ = true;  // the last built frame has been handed to the backend

  // The screen canvases LayOut fits and the rectangles it places, with what decided them: the
  // hierarchy and component sets (Object::structureVersion), what is active, enabled or
  // destroyed (World::lookupVersion), the main camera and its mask, and per enabled canvas the
  // fields that decide whether it is a sorting root drawn on the screen or in the world and
  // whether a walk from above stops at it. While all of them hold, a layout places the same
  // rectangles; Sync of one rectangle reads only sizes, never another rectangle's position, so
  // placing them from the list instead of walking gives the same transforms.
  struct CanvasState {
    const Canvas* canvas;
    const Canvas* root;  // its rootCanvas(), found under the same structure
    RenderMode rootMode;
    bool overrideSorting;
    int layer;
  };
  struct LayoutPlan {
    bool valid = false;
    std::uint64_t structure = 0, lookup = 0;
    const Camera* camera = nullptr;
    LayerMask mask = 0;
    std::vector<CanvasState> canvases;
    std::vector<Canvas*> screenCanvases;
    std::vector<const RectTransform*> rects;
  };
  bool PlanHolds(const Camera* cam) const;
  void LayOutAndPlan(const Camera* cam);
  LayoutPlan plan_;
};

}  // namespace eng
