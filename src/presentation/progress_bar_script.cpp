/*
 * Turns fractions into the gauge's fill and the marks' anchors, keeping the last values of both.
 */
#include "presentation/progress_bar_script.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"

namespace cub {

void ProgressBarScript::Awake() {
  if (!fill)
    if (auto* img = object().GetComponentInChildren<eng::Image>(true)) fill = img->ref<eng::Image>();
}

void ProgressBarScript::UpdateDisplay(float fraction) {
  // NaN is tested apart because std::clamp would let it through.
  shown_ = std::isnan(fraction) ? 0.f : std::clamp(fraction, 0.f, 1.f);
  if (auto* img = fill.get()) img->fillAmount = shown_;
}

void ProgressBarScript::PlaceMarks(std::array<float, 3> fractions) {
  // Replacing NaN also keeps the comparison below working, as NaN never equals itself and would
  // move the marks on every call.
  for (float& f : fractions) f = std::isnan(f) ? 1.f : std::clamp(f, 0.f, 1.f);
  if (placed_ == fractions) return;
  placed_ = fractions;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    eng::Object* mark = marks[i].get();
    if (!mark) continue;
    auto& rt = eng::RectOf(*mark);
    // Both anchors share one point, so the mark keeps its fraction at any track width.
    rt.SetAnchors({fractions[i], 0.5f}, {fractions[i], 0.5f});
    rt.SetAnchoredPosition({0, 0});
  }
}

}  // namespace cub
