#pragma once
// A render backend without pixels: keeps the last frame's commands for tests (draw order,
// placement) and counts frames. Text is measured with approximate metrics.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/fonts.h"
#include "platform/render/render_backend.h"

namespace eng {

class RecordingRenderBackend : public RenderBackend {
 public:
  void BeginFrame(Color clear) override { clear_ = clear; }
  void Submit(const DrawList& list) override { last_ = list; }
  void EndFrame() override { ++frames_; }
  FontMetrics* fontMetrics() override { return &metrics_; }

  const DrawList& lastFrame() const { return last_; }
  Color lastClearColor() const { return clear_; }
  std::uint64_t frames() const { return frames_; }
  /// Texture names of the sprite commands of the last frame, in drawing order (text runs give
  /// "text:<line>", plain rectangles "rect").
  std::vector<std::string> DrawOrder() const;

 private:
  DrawList last_;
  Color clear_;
  std::uint64_t frames_ = 0;
  ApproximateFontMetrics metrics_;
};

}  // namespace eng
