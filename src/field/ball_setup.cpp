// Setting a bubble up: its components, its first switch-on as a launcher bubble, and the
// launcher / field set-up the grid builder asks for.
#include "field/ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace cub {

namespace {
constexpr eng::Vec2 kFieldBox{1.25f, 0.85f};  // a field bubble's box closes the gaps in its row
}

// Looks up a component just for a reference that is still empty, so one set earlier is kept. If
// the object lacks the component, the reference stays empty and its users have to test it.
void Ball::Awake() {
  eng::Object& o = object();
  if (!spriteRenderer)
    if (auto* r = o.GetComponent<eng::SpriteRenderer>()) spriteRenderer = r->ref<eng::SpriteRenderer>();
  if (!circleCollider)
    if (auto* c = o.GetComponent<eng::CircleCollider2D>()) circleCollider = c->ref<eng::CircleCollider2D>();
  if (!boxCollider)
    if (auto* b = o.GetComponent<eng::BoxCollider2D>()) boxCollider = b->ref<eng::BoxCollider2D>();
  if (!_rb)
    if (auto* rb = o.GetComponent<eng::Rigidbody2D>()) _rb = rb->ref<eng::Rigidbody2D>();
}

void Ball::Start() {
  if (_itemKind) originalColor = _itemKind->color;
  // Starts far below the field because SetMesh accepts a cell whose y is at least _meshPos.y: the
  // first cell, say at -1.3, beats -1000 and becomes the mark the next one must reach.
  _meshPos = {-1000, -1000, 0};
  eng::Vec3 p = transform().position();
  _dropTarget = {p.x, p.y, -10};
  if (auto* rb = _rb.get()) rb->SetCollisionDetectionMode(eng::CollisionDetectionMode2D::Continuous);
}

eng::Vec3 Ball::position() const { return transform().position(); }

// PullToMesh destroys the body and empties _rb, so a call after that adds a fresh body and
// remembers it.
eng::Rigidbody2D& Ball::Body() {
  if (eng::Rigidbody2D* rb = _rb.get()) return *rb;
  auto& rb = object().AddComponent<eng::Rigidbody2D>();
  _rb = rb.ref<eng::Rigidbody2D>();
  return rb;
}

void Ball::SetupBall(bool newball, std::int32_t row, const ItemKind* kind) {
  if (newball) {
    object().SetLayer(eng::layers::kNewBall);
    SetEnabled(true);
    if (auto* cam = eng::Camera::main(world())) transform().SetParent(&cam->transform(), true);
    if (auto* c = circleCollider.get()) c->SetEnabled(false);
    eng::Rigidbody2D* rb = &Body();
    rb->SetInterpolation(eng::RigidbodyInterpolation2D::Interpolate);
    rb->SetGravityScale(0);
    return;
  }
  SetEnabled(false);
  bool cub = kind && kind->itemType == ItemTypes::Cub;
  // A cub is a target in any row; with a Top target every bubble of row 0 is one too. A null kind
  // simply does not count as a cub.
  isTarget = cub || (LevelData::GetTarget() == TargetType::Top && row == 0);
  // SetupCollider later replaces offset and width at row ends but reuses the height set here.
  if (auto* b = boxCollider.get()) {
    b->SetOffset({0, 0});
    b->SetSize(kFieldBox);
  }
}

}  // namespace cub
