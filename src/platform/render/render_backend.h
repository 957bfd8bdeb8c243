#pragma once
// What draws a frame's commands: the SDL renderer on a window or the dummy video driver, or a
// recording backend in tests. Presenting the frame and screenshots belong to the platform
// loop, not to this interface.
#include "platform/core/math.h"

namespace eng {

class DrawList;
class FontMetrics;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  /// Clears the raster to a colour.
  virtual void BeginFrame(Color clear) = 0;
  /// Draws the commands in order.
  virtual void Submit(const DrawList& list) = 0;
  virtual void EndFrame() = 0;
  /// The metrics of the fonts this backend draws with; null means approximate metrics. The
  /// answer stays the same for the backend's life (texts keep it).
  virtual FontMetrics* fontMetrics() { return nullptr; }
  /// False for a backend that throws every frame away: the render system then only lays out
  /// the canvases (what game code can see of a frame) and builds no draw list.
  virtual bool wantsFrames() const { return true; }
};

}  // namespace eng
