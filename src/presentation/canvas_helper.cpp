/*
 * Watches the screen for all canvases and fits each one's "SafeArea" child to it. Awake registers
 * the helper in a shared record, and Start applies the area once. From then on the helper at the
 * front of the list compares the live screen with the record in Update, raises the events and has
 * every live helper apply a changed safe area.
 */
#include "presentation/canvas_helper.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"

namespace cub {
namespace {

// Holds the screen values last acted on; a difference from the live screen is what counts as a
// change.
struct ScreenRecord {
  std::vector<eng::Ref<CanvasHelper>> helpers;  // in registration order
  bool initialised = false;
  eng::ScreenOrientation orientation = eng::ScreenOrientation::Portrait;
  eng::Vec2 resolution;
  eng::Rect safeArea;
};
ScreenRecord& Record() {
  // A local static is built on first use, so the record is ready whatever the order in which other
  // statics are set up.
  static ScreenRecord r;
  return r;
}
eng::Vec2 CurrentResolution() { return {float(eng::Screen::width()), float(eng::Screen::height())}; }
bool Landscape(eng::ScreenOrientation o) {
  return o == eng::ScreenOrientation::LandscapeLeft || o == eng::ScreenOrientation::LandscapeRight;
}

const eng::ResetOnNewProcess kReset{"CanvasHelper", [] { CanvasHelper::Reset(); }};

}  // namespace

eng::Event<> CanvasHelper::onOrientationChange;
eng::Event<> CanvasHelper::onResolutionChange;
bool CanvasHelper::isLandscape = false;

void CanvasHelper::Reset() {
  Record() = ScreenRecord{};
  onOrientationChange.Clear();
  onResolutionChange.Clear();
  isLandscape = false;
}

void CanvasHelper::RecordScreen() {
  auto& r = Record();
  r.orientation = eng::Screen::orientation();
  r.resolution = CurrentResolution();
  r.safeArea = eng::Screen::safeArea();
  r.initialised = true;
}

void CanvasHelper::Awake() {
  auto& r = Record();
  r.helpers.push_back(ref<CanvasHelper>());
  if (auto* c = object().GetComponent<eng::Canvas>()) canvas_ = c->ref<eng::Canvas>();
  if (auto* rt = object().GetComponent<eng::RectTransform>()) rect_ = rt->ref<eng::RectTransform>();
  if (eng::Transform* child = transform().Find("SafeArea"))
    safeArea_ = eng::RectOf(child->object()).ref<eng::RectTransform>();
  // Later helpers must not record again: that would swallow a change the watching helper has yet
  // to announce.
  if (!r.initialised) RecordScreen();
}

void CanvasHelper::Start() { ApplySafeArea(); }

void CanvasHelper::ApplySafeArea() {
  eng::RectTransform* safe = safeArea_.get();
  if (!safe) return;
  const eng::Rect area = eng::Screen::safeArea();
  // At least 1, so that a screen reporting no size does not lead to a division by zero.
  const float w = float(std::max(1, eng::Screen::width()));
  const float h = float(std::max(1, eng::Screen::height()));
  // Anchors are fractions of the parent. On a screen 2000 high, a safe area from 100 to 1900 gives
  // 0.05 and 0.95.
  safe->SetAnchors({area.x / w, area.y / h}, {(area.x + area.w) / w, (area.y + area.h) / h});
}

void CanvasHelper::ResolutionChanged() {
  // The record is updated before the event, so the same change is not announced again in the next
  // frame.
  Record().resolution = CurrentResolution();
  onResolutionChange.Invoke();
}

void CanvasHelper::OrientationChanged() {
  auto& r = Record();
  r.orientation = eng::Screen::orientation();
  r.resolution = CurrentResolution();
  isLandscape = Landscape(r.orientation);
  onOrientationChange.Invoke();
}

void CanvasHelper::Update() {
  auto& r = Record();
  // Dead references go first; otherwise one at the front would leave nobody watching. When the
  // front helper goes, the next in line takes over.
  std::erase_if(r.helpers, [](const eng::Ref<CanvasHelper>& h) { return !h; });
  if (r.helpers.empty() || r.helpers.front().get() != this) return;
  // The desktop and headless builds are not mobile: resolution changes are watched.
  if (CurrentResolution().x != r.resolution.x || CurrentResolution().y != r.resolution.y) ResolutionChanged();
  // Comes after the resolution check, so on a rotation that also changes the size,
  // onResolutionChange listeners still read the earlier isLandscape.
  if (eng::Screen::orientation() != r.orientation) OrientationChanged();
  if (!(eng::Screen::safeArea() == r.safeArea)) {
    r.safeArea = eng::Screen::safeArea();
    // The loop runs over a copy, so a helper registered or removed meanwhile cannot upset the
    // iteration.
    auto helpers = r.helpers;
    for (auto& h : helpers)
      if (h) h->ApplySafeArea();
  }
}

void CanvasHelper::OnDestroy() {
  // Matches this helper whether its own reference still resolves or already reads as empty.
  std::erase_if(Record().helpers, [this](const eng::Ref<CanvasHelper>& h) { return !h || h.get() == this; });
}

}  // namespace cub
