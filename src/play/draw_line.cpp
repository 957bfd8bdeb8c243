/*
 * Shows dotted aim lines while the pointer is held and hands the traced result to mainscript.
 * Update decides whether aiming is on, Draw traces one line with AimTrace, and
 * GeneratePositionsPoints lays that line's dots, which Start created in advance. The lines share
 * the static waypoints, so the dots of one line have to be placed before the next is traced.
 */
#include "play/draw_line.h"

#include "field/ball.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/boost_variables.h"
#include "play/kuma_ani.h"
#include "play/line_point.h"
#include "play/mainscript.h"
#include "play/pao_ani.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace cub {
namespace {

constexpr float kStartHeight = 5;  // the first end before anything was aimed at

bool IsRoundLevel() { return LevelData::GetTarget() == TargetType::Round; }

// The colour of the launcher bubble's picture two thirds of the way out from its middle towards
// the upper right: clear of the colour-blind symbol in the middle and of the highlight.
bool SampleBubbleColour(const Ball& b, eng::Color& out) {
  auto* sr = b.spriteRenderer.get();
  // On failure out is left alone, so the dots keep the colour they had.
  if (!sr || !sr->sprite) return false;
  out = sr->sprite->SampleBilinear(0.72f, 0.72f);
  // Keeps the dots opaque whatever alpha the sampled pixel has.
  out.a = 1;
  return true;
}

}  // namespace

eng::Vec3 PointerWorldPosition(const eng::World& w) {
  auto* cam = eng::Camera::main(w);
  if (!cam) return {};
  eng::Vec2 s = eng::Input::mousePosition();
  eng::Vec3 p = cam->ScreenToWorldPoint({s.x, s.y, 0});
  return {p.x, p.y, 0};
}

int DrawLine::GetAimPoints() { return BoostVariables::AimBoost ? kSecondDots : 3; }

void DrawLine::Start() {
  if (auto* box = world().Find(Square::kCatapultName))
    waypoints[0] = box->transform().position();
  else
    eng::Log::Warning("DrawLine: no \"{}\" in the scene; the aim line starts at the origin", Square::kCatapultName);
  waypoints[1] = waypoints[0] + eng::Vec2{0, kStartHeight};
  // With both ends equal the second part has no length, so no dots are placed for it.
  waypoints[2] = waypoints[1];
  for (int num = 0; num < kLines; ++num) {
    // Placing a dot also activates it, so hiding comes last; otherwise the line would show before
    // any press.
    GeneratePoints(num);
    GeneratePositionsPoints(waypoints, num);
    HidePoints(num);
  }
}

void DrawLine::GeneratePoints(int num) {
  auto make = [&](eng::Ref<eng::Object>& slot) {
    // If the template yields no object the slot stays empty, which is why later loops test each
    // dot.
    eng::Object* dot = world().Instantiate(pointer, transform().position(), 0, &object());
    if (!dot) return;
    slot = dot->ref();
    if (auto* lp = dot->GetComponent<LinePoint>()) {
      lp->_drawLine = ref<DrawLine>();
      if (auto* outline = lp->outSide.get()) outline->SetActive(false);
    }
  };
  for (auto& slot : pointers[std::size_t(num)]) make(slot);
  // All 25 dots are created even without the aiming boost, so switching it on only changes how
  // many are shown.
  for (auto& slot : pointers2[std::size_t(num)]) make(slot);
}

void DrawLine::HidePoints(int num) {
  for (auto& d : pointers[std::size_t(num)])
    if (auto* o = d.get()) o->SetActive(false);
  for (auto& d : pointers2[std::size_t(num)])
    if (auto* o = d.get()) o->SetActive(false);
}

void DrawLine::HideAllPoints() {
  for (int num = 0; num < kLines; ++num) HidePoints(num);
}

void DrawLine::Update() {
  // A press on a button (a boost, a lamp, the pause button) is not the start of an aim: the
  // cannon must not swing towards it.
  bool down = eng::Input::GetMouseButtonDown(0) && !eng::Input::IsPointerOverUi();
  if (down) {
    draw = true;
  } else if (eng::Input::GetMouseButtonUp(0)) {
    draw = false;
    if (auto* k = kumaAni.get()) k->Play("idle");
    auto* ms = mainscript::Instance();
    if (ms && ms->lauchingBall)
      if (auto* a = Arrows.get()) a->SetActive(true);
  }
  if (!draw) {
    HideAllPoints();
    return;
  }
  // Returning before Draw also leaves the last traced result in mainscript as it was.
  if (GameEvent::GameStatus() != GameState::Playing) return;  // the dots stay as they are
  if (auto* p = pao.get()) p->LookAtRotation();
  if (down)
    if (auto* k = kumaAni.get()) k->PlayOnce("1");
  if (auto* a = Arrows.get()) a->SetActive(false);
  Draw(waypoints, 0);
  auto* ms = mainscript::Instance();
  Ball* launching = ms ? ms->lauchingBall.get() : nullptr;
  if (launching && launching->PowerUp() == Powerups::TRIPLE) {
    Draw(waypoints, 1);
    Draw(waypoints, 2);
  }
}

void DrawLine::Draw(AimPoints& points, int num) {
  auto* ms = mainscript::Instance();
  if (!ms) return;
  eng::Vec3 p = PointerWorldPosition(world());
  // A pointer below this height hides every line and writes no result, so mainscript keeps the
  // earlier one.
  if (p.y < ms->lowerLineAngle) {
    HideAllPoints();
    return;
  }
  eng::Vec2 aim = p;
  if (num == 1) aim.x += kSideAim;
  if (num == 2) aim.x -= kSideAim;
  if (num == 0) {
    // True only when the pointer has not moved at all since the last trace. The trace below still
    // runs then; only the placing of dots is skipped, as it would reset their movement.
    _startAnim = p == _lastMousePos;
    _lastMousePos = p;
  }
  // The trace gets a copy of the controller's results, written back only if it reports success.
  AimResults results = AimResults::From(*ms);
  if (AimTrace::Draw(world(), points, aim, num, results, IsRoundLevel())) results.To(*ms);
  if (!_startAnim) GeneratePositionsPoints(points, num);
}

void DrawLine::GetReversSquare(eng::Vec2 firstPos, eng::Vec2 endPos, int num) {
  auto* ms = mainscript::Instance();
  if (!ms) return;
  AimResults results = AimResults::From(*ms);
  AimTrace::GetReversSquare(world(), firstPos, endPos, num, results);
  results.To(*ms);
}

// Both points of a new dot start at its own position, and the following dot then sets nextPoint on
// this one. The last dot of a part therefore keeps pointing at itself.
void DrawLine::ShowDot(eng::Object& dot, eng::Vec2 pos, eng::Object* previous) {
  eng::Vec3 at = dot.transform().position();
  dot.transform().SetPosition({pos.x, pos.y, at.z});
  dot.SetActive(true);
  if (auto* lp = dot.GetComponent<LinePoint>()) {
    if (auto* outline = lp->outSide.get()) outline->SetActive(BoostVariables::AimBoost);
    lp->SetColor(_col);
    lp->startPoint = lp->nextPoint = pos;
  }
  if (previous)
    if (auto* prev = previous->GetComponent<LinePoint>()) prev->nextPoint = pos;
}

void DrawLine::GeneratePositionsPoints(const AimPoints& points, int num) {
  if (auto* ms = mainscript::Instance())
    if (auto* box = ms->boxCatapults.get())
      if (Ball* b = box->Busy()) SampleBubbleColour(*b, _col);
  // Hiding first clears dots left from a longer line, since the loops below only switch dots on.
  HidePoints(num);

  eng::Vec2 first = points[1] - points[0];
  float firstLength = first.Length();
  eng::Vec2 firstDir = first.Normalized();
  eng::Object* previous = nullptr;
  for (int i = 0; i < kFirstDots; ++i) {
    eng::Object* dot = pointers[std::size_t(num)][std::size_t(i)].get();
    if (!dot) continue;
    // Dots are two thirds of a unit apart. On a part 3 units long, dot 4 sits at 2.67, while dot 5
    // would be at 3.33 and so, like the rest, is put on the end point.
    float along = float(i) / 1.5f;
    eng::Vec2 pos = along < firstLength ? points[0] + firstDir * along : points[1];
    ShowDot(*dot, pos, previous);
    previous = dot;
  }

  eng::Vec2 second = points[2] - points[1];
  float secondLength = second.Length();
  eng::Vec2 secondDir = second.Normalized();
  // Starting afresh keeps the last dot before the bounce from being linked to the first one after
  // it.
  previous = nullptr;
  for (int j = 0; j < GetAimPoints(); ++j) {
    float along = float(j) * kSecondSpacing;
    // On a part 1.2 units long the dots at 0, 0.5 and 1 are shown and the one at 1.5 ends the
    // loop. The negated test also stops on a NaN length.
    if (!(along < secondLength)) break;
    eng::Object* dot = pointers2[std::size_t(num)][std::size_t(j)].get();
    if (!dot) continue;
    ShowDot(*dot, points[1] + secondDir * along, previous);
    previous = dot;
  }
}

}  // namespace cub
