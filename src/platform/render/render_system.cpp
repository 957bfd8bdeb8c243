/*
 * Turns the world's renderers and canvases into a draw list each draw phase and passes it to the
 * backend. Draw has two paths: BuildFrame for a backend that wants frames, and LayOut for one that
 * does not, which leaves the canvases laid out but emits nothing. LayOut replays a remembered plan
 * while PlanHolds agrees and otherwise rebuilds it. A built frame stays in frame_ until
 * SubmitLastFrame hands it over, at once or later when pixels are deferred.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <atomic>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/rect_transform.h"
#include "platform/render/render_backend.h"
#include "platform/render/renderer2d.h"
#include "platform/render/world_sorting.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> systemGeneration{1};
}

RenderSystem::RenderSystem(World& world, std::shared_ptr<RenderBackend> backend)
    : world_(world), backend_(std::move(backend)) {
  systemGeneration.fetch_add(1, std::memory_order_relaxed);
}

RenderSystem::~RenderSystem() { systemGeneration.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t RenderSystem::generation() { return systemGeneration.load(std::memory_order_relaxed); }

RenderSystem& RenderSystem::Install(World& world, std::shared_ptr<RenderBackend> backend) {
  auto sp = std::make_shared<RenderSystem>(world, std::move(backend));
  // The hook outlives a replaced system, so it holds only a weak pointer; a shared one would keep
  // the old system alive and drawing.
  std::weak_ptr<RenderSystem> weak = sp;
  auto& rs = world.SetService(std::move(sp));
  // A later Install replaces the service and frees this one; its hook then does nothing.
  world.AddHook(Phase::Draw, [weak](float) { if (auto s = weak.lock()) s->Draw(); });
  return rs;
}

FontMetrics* RenderSystem::fontMetrics() const { return backend_ ? backend_->fontMetrics() : nullptr; }

// Ids rise from 1 and are not reused after removal, so a stale id removes nothing. Overlays draw
// in the order they were added.
int RenderSystem::AddWorldOverlay(Overlay overlay) {
  overlays_.emplace_back(nextOverlay_, std::move(overlay));
  return nextOverlay_++;
}

void RenderSystem::RemoveOverlay(int id) {
  std::erase_if(overlays_, [id](auto& o) { return o.first == id; });
}

namespace {
void EmitCanvas(const Canvas& c, DrawList& out, const ViewMapping& view, std::vector<Canvas::Entry>& scratch) {
  scratch.clear();
  c.CollectGraphics(scratch);
  for (auto& e : scratch) e.graphic->EmitGraphic(out, view, e.alpha);
}
}  // namespace

void RenderSystem::BuildFrame(DrawList& out) {
  out.Clear();
  // Screen canvases are fitted before anything is emitted, because the rectangles inside them take
  // their sizes from them.
  std::vector<Canvas*> screenCanvases = ScreenCanvasesInOrder(world_);
  for (Canvas* c : screenCanvases) c->FitToScreen();

  const Camera* cam = Camera::main(world_);
  ViewMapping view = ViewMapping::ForCamera(cam);
  std::vector<SortedItem> items = CollectWorldItems(world_, cam);
  std::vector<Canvas::Entry> scratch;
  for (const SortedItem& it : items) {
    if (it.renderer) it.renderer->Emit(out, view);
    else EmitCanvas(*it.canvas, out, view, scratch);
  }
  for (auto& [id, overlay] : overlays_) overlay(out, view);
  ViewMapping screen = ViewMapping::ForScreen();
  for (Canvas* c : screenCanvases) EmitCanvas(*c, out, screen, scratch);
}

// The counters are compared first, and not only for speed: the loop reads through the stored root
// pointers, which is valid only while the structure and lookup versions still match. The loop then
// catches plain field changes, such as a new render mode or layer, that the plan records canvas by
// canvas.
bool RenderSystem::PlanHolds(const Camera* cam) const {
  if (!plan_.valid || plan_.structure != Object::structureVersion() || plan_.lookup != world_.lookupVersion() ||
      plan_.camera != cam || plan_.mask != (cam ? cam->cullingMask : layers::kAll))
    return false;
  const std::vector<Canvas*>& enabled = EnabledCanvases(world_);
  if (enabled.size() != plan_.canvases.size()) return false;
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    const Canvas* c = enabled[i];
    const CanvasState& was = plan_.canvases[i];
    if (c != was.canvas || c->overrideSorting != was.overrideSorting || c->object().layer() != was.layer ||
        was.root->renderMode != was.rootMode)
      return false;
  }
  return true;
}

// Records the conditions PlanHolds compares, then does a full layout that collects the rectangles
// as it goes. A new condition that affects which rectangles are visited must be added in both
// places.
void RenderSystem::LayOutAndPlan(const Camera* cam) {
  plan_.valid = true;
  plan_.structure = Object::structureVersion();
  plan_.lookup = world_.lookupVersion();
  plan_.camera = cam;
  plan_.mask = cam ? cam->cullingMask : layers::kAll;
  plan_.canvases.clear();
  for (const Canvas* c : EnabledCanvases(world_)) {
    const Canvas& root = c->rootCanvas();
    plan_.canvases.push_back({c, &root, root.renderMode, c->overrideSorting, c->object().layer()});
  }
  plan_.rects.clear();
  plan_.screenCanvases = ScreenCanvasesInOrder(world_);
  for (Canvas* c : plan_.screenCanvases) c->FitToScreen();
  // With CanvasesOnly the items carry a canvas, so there is no renderer case as in BuildFrame.
  for (const SortedItem& it : CollectWorldItems(world_, cam, WorldItems::CanvasesOnly))
    it.canvas->LayOutRects(&plan_.rects);
  for (Canvas* c : plan_.screenCanvases) c->LayOutRects(&plan_.rects);
}

void RenderSystem::LayOut() {
  const Camera* cam = Camera::main(world_);
  if (!PlanHolds(cam)) {
    LayOutAndPlan(cam);
    return;
  }
  // The screen size is not part of the plan, so fitting runs every time; a resize then reaches the
  // listed rectangles through their size key.
  for (Canvas* c : plan_.screenCanvases) c->FitToScreen();
  RectTransform::SyncEach(plan_.rects);
}

void RenderSystem::Draw() {
  if (!backend_->wantsFrames()) {
    LayOut();
    return;
  }
  BuildFrame(frame_);
  const Camera* cam = Camera::main(world_);
  clear_ = cam ? cam->backgroundColor : fallbackClearColor;
  // While pixels are deferred, the next Draw overwrites frame_, so only the newest frame can still
  // reach the backend.
  submitted_ = false;
  if (!deferPixels_) SubmitLastFrame();
}

// Repeated calls do nothing until another frame is built, and since submitted_ starts true, so
// does a call before the first one. framesDrawn_ therefore counts frames handed over, not frames
// built.
void RenderSystem::SubmitLastFrame() {
  if (submitted_) return;
  submitted_ = true;
  backend_->BeginFrame(clear_);
  backend_->Submit(frame_);
  backend_->EndFrame();
  ++framesDrawn_;
}

}  // namespace eng
