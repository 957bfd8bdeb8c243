/*
 * Keeps the launcher supplied by handing bubbles from box to box. MakeBoxAction picks a behaviour
 * by cell name; its UnBusy tries to fill an empty cell and its InBusy lets go of a bubble that no
 * longer belongs there. A pull writes the taking box's busy field directly, then empties the
 * giving box through SetBusy(nullptr), which leaves that box to refill on its own turn. New
 * bubbles come from mainscript, and the game status and moves left decide whether one is made.
 */
#include "play/launcher_boxes.h"

#include "field/ball.h"
#include "field/bouncer.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "play/boost_variables.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace cub {
namespace {

const eng::ResetOnNewProcess kResetBoosts{"BoostVariables", [] { BoostVariables::ResetBoosts(); }};

Square* SquareOf(const eng::Ref<eng::Object>& o) { return o ? o->GetComponent<Square>() : nullptr; }

// Distance in the plane of the field: launcher bubbles may sit at another depth than the box.
float PlanarDistance(eng::Vec3 a, eng::Vec3 b) { return eng::Vec2::Distance(a, b); }

void SetSortingOrder(Ball& b, int order) {
  if (auto* sr = b.spriteRenderer.get()) sr->sortingOrder = order;
}

bool StatusIs(std::initializer_list<GameState> any) {
  GameState s = GameEvent::GameStatus();
  for (GameState g : any)
    if (s == g) return true;
  return false;
}

// A new launcher bubble in `box`, set as its occupant without the cell's side effects.
Ball* CreateInto(Square& box) {
  auto* ms = mainscript::Instance();
  if (!ms) return nullptr;
  Ball* b = ms->CreateFirstBall(box.transform().position());
  if (!b) return nullptr;
  box.busy = b->ref<Ball>();
  b->NotSorting = true;
  return b;
}

}  // namespace

std::shared_ptr<BoxAction> MakeBoxAction(Square& square, std::string_view name) {
  if (name == Square::kCatapultName) return std::make_shared<BoxCatapult>(square);
  if (name == Square::kSecondName) return std::make_shared<BoxSecond>(square);
  if (name == Square::kFirstName) return std::make_shared<BoxFirst>(square);
  return nullptr;
}

// ---- launcher box

void BoxCatapult::UnBusy() {
  Square* second = SquareOf(BoxSquare->boxSecond);
  if (!second || !second->Busy() || GameEvent::GameStatus() != GameState::Playing) return;
  Ball* b = second->Busy();
  auto* ms = mainscript::Instance();
  if (auto* hop = b->object().GetComponent<bouncer>()) hop->bounceToCatapult(BoxSquare->transform().position());
  if (ms) ms->lauchingBall = b->ref<Ball>();
  // The raise is relative: a bubble that BoxSecond::InExtra put at order 1 goes to 11 here.
  if (auto* sr = b->spriteRenderer.get()) sr->sortingOrder += 10;
  BoxSquare->busy = b->ref<Ball>();
  if (auto* fx = BoxSquare->aim_boost_effect.get()) fx->SetActive(false);
  second->SetBusy(nullptr);
  // Must follow the change of busy, because SetColorsForNewBall reads the launcher box's occupant
  // and redraws its colour when that colour is no longer in play.
  if (ms) ms->SetColorsForNewBall();
}

void BoxCatapult::InBusy() {
  Ball* b = BoxSquare->Busy();
  // Letting go depends on the setTarget flag and not on distance, so a bubble still hopping in
  // from the next box is kept.
  if (b && b->setTarget) BoxSquare->busy.reset();
}

// ---- next-bubble box

void BoxSecond::UnBusy() {
  if (BoostVariables::ExtraSwitchBallsBoost)
    InExtra();
  else
    UnExtra();
}

void BoxSecond::InExtra() {
  Square* first = SquareOf(BoxSquare->boxFirst);
  if (!first || !first->Busy()) return;
  Ball* b = first->Busy();
  if (auto* hop = b->object().GetComponent<bouncer>()) hop->bounceTo(BoxSquare->transform().position());
  BoxSquare->busy = b->ref<Ball>();
  first->SetBusy(nullptr);
  SetSortingOrder(*b, 1);
}

void BoxSecond::UnExtra() {
  float moves = LevelData::LimitAmount();
  // The launcher's own bubble accounts for one move: with 2 left a bubble is created here, with 1
  // left none is.
  bool playing = StatusIs({GameState::Playing, GameState::WaitForTarget2}) && moves > 1;
  // Once the level is won a single remaining move is enough.
  bool ending = StatusIs({GameState::WinProccess, GameState::PrePlayBanner}) && moves > 0;
  if (playing || ending) CreateInto(*BoxSquare);
}

void BoxSecond::InBusy() {
  Ball* b = BoxSquare->Busy();
  // A bubble at exactly the reach is kept. Clearing busy makes the cell empty again, so UnBusy can
  // refill it.
  if (b && PlanarDistance(b->transform().position(), BoxSquare->transform().position()) > kSecondBoxReach)
    BoxSquare->busy.reset();
}

// ---- extra box

void BoxFirst::UnBusy() {
  if (!BoostVariables::ExtraSwitchBallsBoost) return;
  InExtra();
  // The flag is set before the look-up, so a missing pot or wheel is not searched for again.
  if (_enabledWheel) return;
  _enabledWheel = true;
  if (auto* pot = BoxSquare->world().Find("CanvasPot/Pot"))
    if (auto* wheel = pot->transform().Find("Wheel")) wheel->object().SetActive(true);
}

void BoxFirst::InExtra() {
  float moves = LevelData::LimitAmount();
  // Two moves are covered by the other two boxes, so a third bubble needs at least 3.
  bool playing = StatusIs({GameState::Playing, GameState::WaitForTarget2}) && moves > 2;
  bool ending = GameEvent::GameStatus() == GameState::WinProccess && moves > 0;
  if (!playing && !ending) return;
  if (Ball* b = CreateInto(*BoxSquare)) SetSortingOrder(*b, 2);
}

void BoxFirst::InBusy() {
  Ball* b = BoxSquare->Busy();
  if (b && PlanarDistance(b->transform().position(), BoxSquare->transform().position()) > kFirstBoxReach)
    BoxSquare->busy.reset();
}

}  // namespace cub
