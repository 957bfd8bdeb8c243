#include "play/mainscript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "economy/stored_keys.h"
#include "field/ball.h"
#include "field/color_manager.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/audio/audio_source.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/state_version.h"
#include "platform/storage/settings.h"
#include "play/boost_variables.h"
#include "presentation/progress_bar_script.h"
#include "presentation/sound_base.h"
#include "ui/menus/extra_operation.h"
#include "ui/menus/sound_switch_panel.h"
#include "ui/start_animation.h"

namespace cub {
namespace {

const eng::ResetOnNewProcess kReset{"mainscript", [] { mainscript::Reset(); }};

constexpr float kRebindRadius = 0.1f;
constexpr float kRebindWait = 0.2f;

bool IsPlayedColor(const Ball& b) {
  const ItemKind* k = b.itemKind();
  if (!k) return false;
  if (k->itemType != ItemTypes::Simple && k->itemType != ItemTypes::Cub) return false;
  return IsPlainColor(k->color);
}

}  // namespace

void mainscript::Reset() {
  FieldHost::ResetHost();
  checkKeptNeighbourLists = false;
  keptNeighbourPasses = 0;
  wrongNeighbourLists = 0;
  LevelData::SetStarsSource({});
}

// ---- lifecycle ----------------------------------------------------------------------------

void mainscript::Awake() {
  if (OtherIsCurrent()) {
    world().Destroy(object());
    return;
  }
  BecomeCurrent(*this);
  // Spent boosts last one level: a level left without a win or a game over (the map from the
  // pause panel, the back key) must not hand them to the next for nothing.
  BoostVariables::ResetBoosts();
  LevelData::SetStarsSource([] {
    auto* ms = mainscript::Instance();
    return ms ? ms->stars : 0;
  });
  for (auto& b : ballOnLine_) b.reset();
  touchTheBorder = {false, false, false};
  // The economy singleton that the game adds here when missing is not part of this build.
  currentLevel = keys::OpenLevel.Get();
  animTable.clear();

  SoundSwitchPanel::ApplySound(world(), keys::Sound.Get());

  if (eng::Object* creator = world().Find("Creator"))
    if (auto* grid = creator->GetComponent<cub::creatorBall>()) creatorBall = grid->ref<cub::creatorBall>();
}

void mainscript::Start() {
  Score = 0;
  noSound = keys::noSound.Get() == 1;
  GameEvent::SetGameStatus(GameState::WaitForPopup);
  destroyHandler_ = Ball::OnDestroy.Subscribe(ref<mainscript>(), [this](ItemColor c) { BlockGame(c); });
  keys::Won.Set(0);
  eng::Settings::Save();
}

void mainscript::OnDestroy() {
  if (destroyHandler_) Ball::OnDestroy.Unsubscribe(destroyHandler_);
  destroyHandler_ = 0;
  StopBeingCurrent();
}

void mainscript::Update() {
  if (auto* src = object().GetComponent<eng::AudioSource>()) src->volume = noSound ? 0.f : 1.f;
  ExtraOperation::PressEscape(world());
  if (dropDownTime != 0 && world().time().time > double(dropDownTime)) {
    dropDownTime = 0;
    StartSequence(getBallsForMesh());
  }
  // A level that could not be read has no field: no stars from its empty thresholds, no play.
  if (cub::creatorBall* grid = creatorBall.get(); grid && !grid->loadError.empty()) return;
  StartEnable(Score);
  CheckStatus();
}

// ---- per-frame decision, stars, combo -----------------------------------------------------

void mainscript::CheckStatus() {
  const bool complete = LevelData::CheckTargetComplete();
  const GameState s = GameEvent::GameStatus();
  if (LevelData::GetTarget() != TargetType::Round && complete &&
      (s == GameState::Playing || s == GameState::BlockedGame)) {
    GameEvent::SetGameStatus(GameState::WinProccess);
    return;
  }
  if (block || s != GameState::Playing) return;
  if (LevelData::LimitAmount() <= 0 && !newBall && !complete) GameEvent::SetGameStatus(GameState::OutOfMoves);
}

float mainscript::ScoreBarFraction(int score) {
  const float s1 = float(LevelData::star1), s3 = float(LevelData::star3);
  // The game's own formula, kept for its single-precision rounding; it reduces to score / star3
  // and divides by zero when the first star is free, so that case takes the plain quotient.
  const float fraction = ((float(score) * 100.f) / ((s1 / (s1 * 100.f / s3)) * 100.f)) / 100.f;
  if (std::isfinite(fraction)) return fraction;
  return s3 > 0 ? float(score) / s3 : 1.f;
}

void mainscript::StartEnable(int score) {
  if (auto* bar = scoreBar.get()) {
    bar->UpdateDisplay(ScoreBarFraction(score));
    if (LevelData::star3 > 0) {
      const float s3 = float(LevelData::star3);
      bar->PlaceMarks({float(LevelData::star1) / s3, float(LevelData::star2) / s3, 1.f});
    }
  }
  if (score >= LevelData::star1 && stars <= 0) stars = 1;
  if (score >= LevelData::star2 && stars <= 1) stars = 2;
  if (score >= LevelData::star3 && stars <= 2) stars = 3;
  const int thresholds[3] = {LevelData::star1, LevelData::star2, LevelData::star3};
  for (std::size_t i = 0; i < 3; ++i)
    if (score >= thresholds[i])
      if (auto* mark = starsObject[i].get()) mark->InvokeAnimation();
}

void mainscript::SetComboCount(int v) {
  _comboCount = v;
  if (v < 1) return;
  auto* sound = SoundBase::Instance();
  if (!sound) return;
  sound->PlayCombo(std::min(v - 1, 4));
  if (v >= 6) sound->PlayCombo(3);
}

bool mainscript::AimBoostActive() const { return BoostVariables::AimBoost; }

void mainscript::SetBallOnLine(int num, Ball* b) {
  if (num < 0 || num >= 3) return;
  ballOnLine_[std::size_t(num)] = b ? b->ref<Ball>() : eng::Ref<Ball>();
}

// ---- blocking -----------------------------------------------------------------------------

bool mainscript::FieldMoving() const {
  auto* grid = cub::creatorBall::Instance();
  return grid && grid->levelMoving;
}

void mainscript::BlockGame(ItemColor) {
  block = true;
  // Every block needs a blocker to release it. A bubble can be destroyed when no blocker runs
  // and nothing is listed (a falling bubble caught after the shot's blocker ended): without
  // one, the win sequence and the next shot would wait for ever.
  if (!blockCheckStarted || FieldMoving()) StartSequence(GameBlocker());
}

bool mainscript::DestructionPending() const {
  return std::any_of(destroyingBalls.begin(), destroyingBalls.end(), [](const eng::Ref<Ball>& r) {
    const Ball* b = r.get();
    return b && b->itemKind() && b->itemKind()->color != ItemColor::Unbreakable && !b->Destroyed();
  });
}

eng::Co mainscript::GameBlocker() {
  blockCheckStarted = true;
  bool busy = true;
  while (busy || FieldMoving() || GameEvent::GameStatus() == GameState::BlockedGame) {
    co_await eng::EndOfFrame();
    busy = DestructionPending();
  }
  blockCheckStarted = false;
  destroyingBalls.clear();
  block = false;
}

// ---- cells and neighbours -----------------------------------------------------------------

eng::Co mainscript::getBallsForMesh() {
  // A cell that holds a bubble when its turn comes takes none, whatever is near it: only the
  // free cells ask what is at their centre (most of a full field's cells are taken). Binding
  // one cell does not free or take another, so each cell's turn sees what it saw before.
  eng::PhysicsWorld& physics = eng::PhysicsWorld::Install(world());
  for (eng::Object* cell : world().FindGameObjectsWithTag("Mesh")) {
    Square* sq = cell->GetComponent<Square>();
    if (!sq || sq->Busy()) continue;
    for (eng::Collider2D* c :
         physics.OverlapCircleAll(cell->transform().position(), kRebindRadius, eng::Layers::Mask(eng::layers::kBall)))
      if (Ball* b = c->object().GetComponent<Ball>(); b && !sq->Busy()) sq->SetBusy(b);
  }
  co_await eng::Seconds(kRebindWait);
}

namespace {
// Bit for bit (-0 is not 0), through memcpy: std::bit_cast is missing from the browser build's
// library.
bool SameBits(eng::Vec2 a, eng::Vec2 b) {
  std::uint32_t u[2], v[2];
  std::memcpy(u, &a.x, sizeof u[0]);
  std::memcpy(u + 1, &a.y, sizeof u[1]);
  std::memcpy(v, &b.x, sizeof v[0]);
  std::memcpy(v + 1, &b.y, sizeof v[1]);
  return u[0] == v[0] && u[1] == v[1];
}
}  // namespace

// A bubble's list is the answer of one overlap query around it, read through the colliders'
// objects' layers. The answers stay as they were while the physics' shapes are unchanged (its
// state version), no object, component, tag or activity changed (the world's lookup version),
// every tagged bubble is on the layer it was on and each field bubble is where it was. Layers are
// not versioned: a bubble listed as someone's neighbour must still be on the field layer (one
// leaving it would drop out of that list); one further down a full list does not matter; and a
// bubble comes onto the field layer only as it is made or as a landed shot (tagged "Ball", so
// compared above, and its behaviour is switched off with it).
bool mainscript::NeighbourListsStand(const std::vector<eng::Object*>& tagged, std::uint64_t physics) const {
  if (!neighbourPassValid_ || physics != neighbourPassPhysics_ || world().lookupVersion() != neighbourPassLookups_ ||
      tagged.size() != neighbourPassSeen_.size())
    return false;
  for (std::size_t i = 0; i < tagged.size(); ++i) {
    const NeighbourPassSeen& seen = neighbourPassSeen_[i];
    eng::Object* o = tagged[i];
    if (o != seen.object || o->layer() != seen.layer) return false;
    if (seen.layer != eng::layers::kBall) continue;
    Ball* b = o->GetComponent<Ball>();
    if (!b) continue;
    if (!SameBits(b->position(), seen.centre)) return false;
    for (const auto& r : b->nearBalls)
      if (const Ball* n = r.get(); !n || n->object().layer() != eng::layers::kBall) return false;
  }
  return true;
}

void mainscript::ConnectNearBallsGlobal() {
  const std::uint64_t physics = eng::PhysicsStateVersion(world());
  const std::vector<eng::Object*> tagged = world().FindGameObjectsWithTag("Ball");
  if (NeighbourListsStand(tagged, physics)) {
    ++keptNeighbourPasses;
    if (!checkKeptNeighbourLists) return;
    for (eng::Object* o : tagged)
      if (o->layer() == eng::layers::kBall)
        if (Ball* b = o->GetComponent<Ball>()) {
          const BallList kept = b->nearBalls;
          b->ConnectNearBalls();
          const bool same = std::equal(kept.begin(), kept.end(), b->nearBalls.begin(), b->nearBalls.end(),
                                       [](const auto& x, const auto& y) { return x.get() == y.get(); });
          if (!same) ++wrongNeighbourLists;
        }
    return;
  }
  neighbourPassSeen_.clear();
  neighbourPassSeen_.reserve(tagged.size());
  for (eng::Object* o : tagged) {
    NeighbourPassSeen seen{o, o->layer(), {}};
    if (seen.layer == eng::layers::kBall)
      if (Ball* b = o->GetComponent<Ball>()) {
        seen.centre = b->position();
        b->ConnectNearBallsAt(seen.centre);
      }
    neighbourPassSeen_.push_back(seen);
  }
  // The queries change nothing; a pass during which something did is not one to build on.
  neighbourPassValid_ = eng::PhysicsStateVersion(world()) == physics;
  neighbourPassPhysics_ = physics;
  neighbourPassLookups_ = world().lookupVersion();
}

// ---- colours --------------------------------------------------------------------------------

Ball* mainscript::CreateFirstBall(eng::Vec3 position) {
  cub::creatorBall* grid = creatorBall.get();
  if (!grid) grid = cub::creatorBall::Instance();
  if (!grid) return nullptr;
  return grid->createBall(position, ItemColor::random, true, 1, nullptr);
}

void mainscript::GetColorsInGame() {
  colorsDict.clear();
  const int newBallLayer = eng::Layers::NameToLayer("NewBall");
  for (eng::Object* o : world().FindGameObjectsWithTag("Ball")) {
    const Ball* b = o->GetComponent<Ball>();
    if (!b || b->Destroyed() || o->layer() == newBallLayer || !IsPlayedColor(*b)) continue;
    if (!ContainsColor(colorsDict, b->itemKind()->color)) AppendColor(colorsDict, b->itemKind()->color);
  }
}

void mainscript::SetColorsForNewBall() {
  GetColorsInGame();
  Square* box = boxCatapults.get();
  Ball* current = box ? box->Busy() : nullptr;
  if (!current || colorsDict.empty()) return;
  if (current->itemKind() && ContainsColor(colorsDict, current->itemKind()->color)) return;
  auto drawn = DrawColor(colorsDict);
  if (!drawn) return;
  ColorManager* cm = current->object().GetComponent<ColorManager>();
  if (!cm) cm = &current->object().AddComponent<ColorManager>();
  cm->SetColor(*drawn);
}

}  // namespace cub
