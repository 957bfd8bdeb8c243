#pragma once
// A render backend that draws nothing and wants no frames: `cubrescue --headless` without a
// screenshot, where building a draw list every frame would only be thrown away. Text is
// measured with the same approximate metrics as the recording backend, so layouts match.
#include "platform/render/fonts.h"
#include "platform/render/render_backend.h"

namespace eng {

class NullRenderBackend : public RenderBackend {
 public:
  void BeginFrame(Color) override {}
  void Submit(const DrawList&) override {}
  void EndFrame() override {}
  FontMetrics* fontMetrics() override { return &metrics_; }
  bool wantsFrames() const override { return false; }

 private:
  ApproximateFontMetrics metrics_;
};

}  // namespace eng
