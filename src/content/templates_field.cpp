/*
 * Builds the bubble, the grid cell and the floating score as objects with their components, and
 * hands one builder per template name to the registry. Each builder makes its object anew in the
 * world it is given and returns the root, so this code keeps no state between copies.
 * RegisterFieldTemplates has to run before any of the three names is asked for.
 */
#include "content/templates_field.h"

#include "content/game_scene.h"

#include "field/ball.h"
#include "field/bouncer.h"
#include "field/color_manager.h"
#include "field/square.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/canvas.h"
#include "platform/render/rect_transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "presentation/keep_in_view.h"

namespace cub {
namespace {

constexpr float kBallCircleRadius = 0.5f;  // local units: 0.275 in the world
constexpr float kPopupFontSize = 36;       // canvas units of "CanvasScore" (0.01 world units each)

eng::Object& BuildBall(eng::World& w) {
  eng::Object& o = w.CreateObject("ball");
  o.SetTag("Ball");
  o.SetLayer(eng::layers::kBall);
  o.transform().SetLocalScale({kBallScale, kBallScale, 1});
  auto& sr = o.AddComponent<eng::SpriteRenderer>();
  sr.SetSortingLayer("Ball");
  auto& circle = o.AddComponent<eng::CircleCollider2D>();
  circle.SetRadius(kBallCircleRadius);
  // Both shapes on the bubble are triggers: they report overlaps and do not push anything.
  circle.SetTrigger(true);
  auto& box = o.AddComponent<eng::BoxCollider2D>();
  box.SetTrigger(true);
  o.AddComponent<Ball>();
  o.AddComponent<bouncer>();
  o.AddComponent<ColorManager>();
  return o;
}

eng::Object& BuildCell(eng::World& w) {
  eng::Object& o = w.CreateObject("Mesh");
  o.SetTag("Mesh");
  o.SetLayer(eng::layers::kMesh);
  auto& box = o.AddComponent<eng::BoxCollider2D>();
  box.SetTrigger(true);
  o.AddComponent<Square>();
  return o;
}

eng::Object& BuildPopupScore(eng::World& w) {
  eng::Object& o = w.CreateObject("PopupScore");
  // Root and label share one 160 x 60 box, so the centred number sits on the popup's own position.
  eng::RectOf(o).SetSizeDelta({160, 60});
  eng::Object& label = w.CreateObject("Text", &o);
  eng::RectOf(label).SetSizeDelta({160, 60});
  auto& text = label.AddComponent<eng::Text>();
  text.fontStyle = eng::FontStyle::Bold;
  text.fontSize = int(kPopupFontSize);
  text.alignment = eng::TextAnchor::MiddleCenter;
  // A number wider than the 160 units runs past the box instead of wrapping.
  text.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  // A dark outline keeps the bubble-coloured numbers readable on the light sky; a number from a
  // catch below the screen's edge is lifted into view.
  auto& outline = label.AddComponent<eng::Outline>();
  outline.effectColor = eng::Color{0.05f, 0.1f, 0.25f, 0.95f};
  // 4 units right and 4 down, which is 0.04 in the world against a font size of 0.36.
  outline.effectDistance = {4, -4};
  o.AddComponent<KeepInView>().topInset = kTopBarHeight;
  return o;
}

}  // namespace

void RegisterFieldTemplates() {
  eng::Templates::Register(kBallTemplate, BuildBall);
  eng::Templates::Register(kCellTemplate, BuildCell);
  eng::Templates::Register(kPopupScoreTemplate, BuildPopupScore);
}

}  // namespace cub
