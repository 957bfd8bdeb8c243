/*
 * Steps an aim-line dot from startPoint towards nextPoint by frame time and wraps it on arrival,
 * changing x and y but keeping its depth.
 */
#include "play/line_point.h"

#include "play/draw_line.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace cub {

void LinePoint::Awake() {
  eng::Vec3 p = transform().position();
  transform().SetPosition({DrawLine::waypoints[0].x, DrawLine::waypoints[0].y, p.z});
  if (!outSide)
    if (auto* t = transform().Find("outSide")) outSide = t->object().ref();
}

void LinePoint::SetColor(eng::Color c) {
  if (auto* sr = object().GetComponent<eng::SpriteRenderer>()) sr->color = c;
}

void LinePoint::Update() {
  auto* line = _drawLine.get();
  if (!line || !line->draw) return;
  if (startPoint == nextPoint) {
    object().SetActive(false);
    return;
  }
  eng::Vec3 p = transform().position();
  eng::Vec2 here = p;
  eng::Vec2 to = nextPoint - here;
  float step = Speed * world().time().DeltaTime();
  float left = to.Length();
  // Landing exactly on nextPoint lets the equality test below succeed and avoids dividing by a
  // zero length. A 0.1 second frame gives a step of 0.17, so a dot with 0.1 left wraps.
  here = left <= step ? nextPoint : here + to * (step / left);
  if (here == nextPoint) here = startPoint;
  transform().SetPosition({here.x, here.y, p.z});
}

}  // namespace cub
