#include "platform/render/camera.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"

namespace eng {

float Camera::PixelsPerUnit() const {
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return float(Screen::height()) / (2 * size);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform().position();
  float ppu = PixelsPerUnit();
  return {c.x + (screen.x - Screen::width() * 0.5f) / ppu, c.y + (screen.y - Screen::height() * 0.5f) / ppu,
          c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform().position();
  float ppu = PixelsPerUnit();
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f,
          world.z - c.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x / float(Screen::width()), s.y / float(Screen::height()), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  return ScreenToWorldPoint({v.x * float(Screen::width()), v.y * float(Screen::height()), v.z});
}

Rect Camera::VisibleWorldRect() const {
  Vec3 c = transform().position();
  float h = orthographicSize * 2, w = h * float(Screen::width()) / float(Screen::height());
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Camera* Camera::main(const World& w) {
  // The tagged camera is asked for several times a frame; it is found again only after a
  // change that can alter the answer. (The untagged fallback reads depth, which is a plain
  // field, so it is not remembered.)
  struct Remembered { std::uint64_t world = 0, version = 0; Camera* cam = nullptr; };
  thread_local Remembered last;
  if (last.cam && last.world == w.id() && last.version == w.lookupVersion()) return last.cam;
  for (Object* o : w.FindGameObjectsWithTag("MainCamera"))
    if (auto* cam = o->GetComponent<Camera>(); cam && cam->isActiveAndEnabled()) {
      last = {w.id(), w.lookupVersion(), cam};
      return cam;
    }
  Camera* best = nullptr;
  for (Camera* cam : w.FindObjectsOfType<Camera>())
    if (cam->isActiveAndEnabled() && (!best || cam->depth < best->depth)) best = cam;
  return best;
}

}  // namespace eng
