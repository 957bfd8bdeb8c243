#include "map/map_camera.h"

#include <algorithm>

#include "map/levels_map.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace cub {
namespace {

std::function<bool(const eng::World&)>& PanelQuery() {
  static std::function<bool(const eng::World&)> query;
  return query;
}
const eng::ResetOnNewProcess kReset{"MapCamera", [] { PanelQuery() = nullptr; }};

// Below this speed (pixels a frame) a gliding map has come to rest.
constexpr float kRestSpeed = 0.01f;

}  // namespace

void MapCamera::SetPanelOpenQuery(std::function<bool(const eng::World&)> query) { PanelQuery() = std::move(query); }

bool MapCamera::AnyMenuOpen(const eng::World& w) {
  if (const eng::Object* menus = w.Find("MenuManager"))
    for (const eng::Transform* child : menus->transform().children())
      if (child->object().activeSelf() && !child->object().IsDestroyed()) return true;
  return PanelQuery() && PanelQuery()(w);
}

eng::Vec2 MapCamera::ClampToBounds(eng::Vec2 p, float orthographicSize, float aspect, eng::Rect b) {
  const float height = 2 * orthographicSize;
  const float width = height * aspect;
  // Lower limit first, then the upper one: a view larger than the bounds ends at the upper limit.
  p.x = std::min(std::max(p.x, b.x + width / 2), b.x + b.w - width / 2);
  p.y = std::min(std::max(p.y, b.y + height / 2), b.y + b.h - height / 2);
  return p;
}

void MapCamera::Awake() {
  if (!Camera)
    if (auto* c = object().GetComponent<eng::Camera>()) Camera = c->ref<eng::Camera>();
}

void MapCamera::SetPosition(eng::Vec2 position) {
  const eng::Camera* cam = Camera.get();
  eng::Object* target = cam ? &cam->object() : &object();
  const float size = cam ? cam->orthographicSize : 5;
  const float aspect = eng::Screen::height() > 0 ? float(eng::Screen::width()) / float(eng::Screen::height()) : 1;
  const eng::Vec2 p = ClampToBounds(position, size, aspect, Bounds);
  const float z = target->transform().position().z;
  target->transform().SetPosition({p.x, p.y, z});
}

void MapCamera::ClampPosition() {
  const eng::Camera* cam = Camera.get();
  const eng::Object* target = cam ? &cam->object() : &object();
  SetPosition(target->transform().position());
}

eng::Vec2 MapCamera::ScreenToWorld(eng::Vec2 screen) const {
  const eng::Camera* cam = Camera.get();
  return cam ? eng::Vec2(cam->ScreenToWorldPoint({screen.x, screen.y, 0})) : screen;
}

void MapCamera::Update() {
  // The markers' switch follows the menus every frame, also while the finger is on a widget
  // (a menu opened under the finger would otherwise leave it on); the drag stops at widgets.
  LevelsMap* map = LevelsMap::Instance();
  const bool menuOpen = AnyMenuOpen(world());
  if (map) map->IsClickEnabled = !menuOpen;
  if (menuOpen || eng::Input::IsPointerOverUi()) return;
  if (map && !map->ScrollingEnabled) return;
  HandleTouch();
}

void MapCamera::HandleTouch() {
  const eng::Camera* cam = Camera.get();
  if (!cam) return;
  if (eng::Input::touchCount() == 1) {
    const eng::Touch t = eng::Input::GetTouch(0);
    switch (t.phase) {
      case eng::TouchPhase::Began:
        touched = true;
        deltaV = {};
        lastPosition_ = t.position;
        break;
      case eng::TouchPhase::Moved: {
        const eng::Vec2 shift = ScreenToWorld(lastPosition_) - ScreenToWorld(t.position);
        SetPosition(eng::Vec2(cam->transform().position()) + shift);
        deltaV = lastPosition_ - t.position;
        lastPosition_ = t.position;
        break;
      }
      case eng::TouchPhase::Ended:
      case eng::TouchPhase::Canceled:
        touched = false;
        break;
      case eng::TouchPhase::Stationary:
        break;
    }
    return;
  }
  if (touched || eng::Input::touchCount() > 1) return;
  if (deltaV.SqrLength() < kRestSpeed * kRestSpeed) {
    deltaV = {};
    return;
  }
  // Released: the map glides on, slowing with the frame time.
  deltaV -= deltaV * (world().time().DeltaTime() * 10);
  SetPosition(eng::Vec2(cam->transform().position()) + deltaV / 30);
}

void MapCamera::LateUpdate() { ClampPosition(); }

}  // namespace cub
