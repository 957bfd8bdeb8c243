// A launcher bubble from the release of the finger until it stops: the launch input, the start
// of the shot, the per-step speed limits and wall mirroring, the look-ahead rays and the
// contacts that stop it.
#include <algorithm>
#include <cmath>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/creator_ball.h"
#include "field/field_host.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/clip_player.h"

namespace cub {

namespace {
constexpr float kMaxSpeed = 20.f;
constexpr float kMinSpeed = 15.f;
constexpr float kCrawlSpeed = 1.5f;   // upward speeds below this are raised ...
constexpr float kLeastUpSpeed = 1.7f;  // ... to this, so a shot never crawls sideways
constexpr float kHighestAim = 6.0f;   // a release at or above this height does not shoot
constexpr float kLostBelow = -7.0f;
constexpr float kEscapedAbove = 10.0f;
constexpr float kLaunchForce = 10.f;
constexpr float kLookAheadSeconds = 0.2f;
constexpr float kRaySide = 0.3f;
constexpr float kRayLength = 10000.f;
constexpr eng::Vec2 kStopBox{0.85f, 0.85f};

bool ShootingStatus() {
  GameState s = GameEvent::GameStatus();
  return s == GameState::Playing || s == GameState::WaitForTarget2;
}
}  // namespace

eng::Vec2 Ball::ClampFlightVelocity(eng::Vec2 v) {
  float len = v.Length();
  if (len > kMaxSpeed) v = v * (kMaxSpeed / len);
  else if (len < kMinSpeed && len > 0) v = v * (kMinSpeed / len);
  if (v.y > 0 && v.y < kCrawlSpeed) v.y = kLeastUpSpeed;
  return v;
}

void Ball::Update() {
  // The pointer follows the phone's rule on every platform: a release shoots only when the
  // press that began it was outside the UI, and a release over the UI does nothing. The UI is
  // asked only at a press or a release: it is a raycast through every canvas.
  if (eng::Input::GetMouseButtonDown(0)) {
    if (eng::Input::IsPointerOverUi()) return;
    touchBegin = true;
  } else if (eng::Input::GetMouseButtonUp(0) && touchBegin) {
    if (eng::Input::IsPointerOverUi()) return;
    touchBegin = false;
    FieldHost* host = FieldHost::Current();
    if (host && !_launched && !setTarget && !host->newBall2 && newBall && !host->gameOver && ShootingStatus()) {
      eng::Vec2 screen = eng::Input::mousePosition();
      if (auto* cam = eng::Camera::main(world())) {
        eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        _worldPos = {w.x, w.y};
        if (_worldPos.y > host->lowerLineAngle && !FieldHost::StopControl && _worldPos.y < kHighestAim)
          StartBall({_worldPos.x, _worldPos.y, 0}, host->ballOnLine()[0].get(), host->touchTheBorder[0], true);
      }
    }
  }
  // Bounds checks.
  float y = position().y;
  if (y < kLostBelow) {
    world().Destroy(object());
  } else if (y > kEscapedAbove) {
    FieldHost* host = FieldHost::Current();
    eng::Object* balls = host ? host->Balls.get() : nullptr;
    if (!balls || balls->transform().childCount() == 0) DestroyPlain();
    else if (y > balls->transform().GetChild(0).position().y) StopBall(true, nullptr);
  }
}

void Ball::StartBall(eng::Vec3 worldPos, Ball* targetBall_, bool touchTheBorder_, bool loseMove) {
  FieldHost* host = FieldHost::Current();
  if (GameEvent::GameStatus() != GameState::WinProccess) GameEvent::SetGameStatus(GameState::BlockedGame);
  if (loseMove) LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
  if (host) {
    if (Square* box = host->boxCatapults.get())
      if (auto* fx = box->aim_boost_effect.get()) fx->SetActive(false);
    host->destroyingBalls.clear();
  }
  _targetBall = targetBall_ ? targetBall_->ref<Ball>() : eng::Ref<Ball>();
  NotSorting = false;
  touchTheBorder = touchTheBorder_;
  OnThrew.Invoke();

  if (powerUp == Powerups::TRIPLE && host && host->lauchingBall.get() == this)
    if (creatorBall* grid = creatorBall::Instance())
      for (int k = 1; k <= 2; ++k) {
        Ball* extra = grid->createBall(position(), ItemColor::random, false, 1, nullptr);
        if (!extra) continue;
        extra->num = k;
        extra->SetupBall(true, 1, _itemKind);
        for (auto* clips : extra->object().GetComponentsInChildren<eng::ClipPlayer>(true)) clips->Stop();
        extra->SetPowerUp(Powerups::TRIPLE);
        if (auto* c = extra->circleCollider.get()) c->SetEnabled(false);
        eng::Vec2 aim = host->collidingPoints[std::size_t(k)];
        extra->StartBall({aim.x, aim.y, 0}, host->ballOnLine()[std::size_t(k)].get(),
                         host->touchTheBorder[std::size_t(k)], false);
      }

  Ball* aimBall = _targetBall.get();
  eng::Vec3 aim = (aimBall && !touchTheBorder) ? aimBall->position() : worldPos;
  _launched = true;
  ball_detail::PlaySound("swish", 0);
  eng::Vec3 p = position();
  float a = std::atan2(aim.y - p.y, aim.x - p.x);
  speed = {std::cos(a), std::sin(a)};
  if (auto* c = circleCollider.get()) c->SetEnabled(true);
  target = aim;
  setTarget = true;
  _dropTarget = p;
  if (host) {
    host->newBall = object().ref();
    host->newBall2 = object().ref();
  }
  if (auto* rb = _rb.get()) {
    rb->SetVelocity({0, 0});
    eng::Vec3 d = target - _dropTarget;
    rb->AddForce(eng::Vec2{d.x, d.y} * kLaunchForce);
  }
  StartSequence(DetectSquare(speed));
}

void Ball::FixedUpdate() {
  if (GameEvent::GameStatus() == GameState::GameOver) return;
  if (stopedBall) {
    transform().SetPosition(_meshPos);
    stopedBall = false;
    if (newBall) {
      object().SetLayer(eng::layers::kBall);
      SetEnabled(false);
    }
  }
  FieldHost* host = FieldHost::Current();
  if (setTarget && !stopedBall && host && !host->isPaused && world().time().time > host->dropDownTime)
    if (auto* rb = _rb.get()) rb->SetVelocity(ClampFlightVelocity(rb->velocity()));
  if (setTarget) TriggerEnter();
}

void Ball::TriggerEnter() {
  FieldHost* host = FieldHost::Current();
  if (!host) return;
  eng::Vec3 p = position();
  if (p.y <= host->bottomBorder && target.y < 0) {
    StopBall(false, nullptr);
    // It stops without a cell, so no snap will end the shot: the bubble is lost and the
    // end-of-shot step gives the turn back (else the next shot would wait for ever).
    host->StartSeekAndDestroyAloneBall();
    world().Destroy(object());
    return;
  }
  if ((p.x <= host->leftBorder && target.x < 0) || (p.x >= host->rightBorder && target.x > 0)) SwitchVelocity();
}

void Ball::SwitchVelocity() {
  target = {-target.x, target.y, target.z};
  eng::Rigidbody2D* rb = _rb.get();
  if (rb) rb->SetVelocity({-rb->velocity().x, rb->velocity().y});
  Ball* aimBall = _targetBall.get();
  if (touchTheBorder && aimBall) {
    target = aimBall->position();
    eng::Vec3 d = target - position();
    if (rb) rb->SetVelocity(eng::Vec2{d.x, d.y}.Normalized() * 10.f);
  }
}

eng::Co Ball::DetectSquare(eng::Vec2 dir) {
  const eng::LayerMask mask = eng::Layers::Mask(eng::layers::kBall);
  while (!(target == eng::Vec3{})) {
    eng::Vec2 d = dir;
    if (auto* rb = _rb.get(); rb && rb->velocity().SqrLength() > 0) d = rb->velocity();
    d = d.Normalized();
    if (d.SqrLength() > 0) {
      eng::Vec2 c = position();
      eng::Vec2 side{d.y, -d.x};  // to the right of the flight
      std::vector<eng::RaycastHit2D> hits;
      for (eng::Vec2 from : {c, c + side * kRaySide, c - side * kRaySide}) {
        auto h = eng::Physics2D::RaycastAll(world(), from, d, kRayLength, mask);
        hits.insert(hits.end(), h.begin(), h.end());
      }
      auto dist = [&](const eng::RaycastHit2D& h) {
        return eng::Vec2::Distance(c, h.collider->object().transform().position());
      };
      std::stable_sort(hits.begin(), hits.end(),
                       [&](const auto& a, const auto& b) { return dist(a) < dist(b); });
      for (auto& h : hits) {
        if (h.collider->object().layer() != eng::layers::kBall) continue;
        if (Ball* b = ball_detail::BallOf(h.collider))
          if (Square* sq = b->square.get()) sq->EnableMeshesAround();
        break;
      }
    }
    co_await eng::Seconds(kLookAheadSeconds);
  }
}

void Ball::OnCollisionEnter2D(const eng::Collision2D& c) {
  if (c.collider) OnTriggerEnter2D(*c.collider);
}

void Ball::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!setTarget) return;
  FieldHost* host = FieldHost::Current();
  if (!host) return;
  eng::Object& o = other.object();
  // A bubble's name never exempts it here: the "bug" bubbles the contact rule once made room for
  // do not exist in this game, so every flying bubble stops by the same rules.
  if (ball_detail::Contains(o.name(), "ball")) {
    if (host->reverseMesh[0]) return;
    Ball* ob = o.GetComponent<Ball>();
    if (!ob || ob == this || ob->enabled()) return;
    if (o.CompareTag("black_hole") && GameEvent::GameStatus() == GameState::Playing) host->DestroySingle(object());
    Ball* aimed = _targetBall.get();
    if (aimed && !aimed->falling && ob != aimed) return;
    StopBall(true, &o.transform());
  } else if (o.name() == "TopBorder") {
    TargetType t = LevelData::GetTarget();
    if ((t == TargetType::RescuePets || t == TargetType::Top) && !findMesh) StopBall(true, nullptr);
  }
}

void Ball::StopBall(bool pullToMesh, eng::Transform* otherBall) {
  Stop.Invoke();
  _launched = true;
  FieldHost* host = FieldHost::Current();
  if (host) host->latestLaunchedBall = ref<Ball>();
  if (creatorBall* grid = creatorBall::Instance()) {
    Square* around = nullptr;
    if (host)
      if (Ball* onLine = host->ballOnLine()[std::size_t(num)].get()) around = onLine->square.get();
    if (!host || !host->ballOnLine()[std::size_t(num)])
      if (otherBall)
        if (auto* ob = otherBall->object().GetComponent<Ball>()) around = ob->square.get();
    if (around) grid->EnableGridCollidersAroundSquare(*around);
  }
  target = {};
  setTarget = false;
  if (auto* rb = _rb.get()) rb->SetVelocity({0, 0});
  findMesh = true;
  if (auto* b = boxCollider.get()) {
    b->SetOffset({0, 0});
    b->SetSize(kStopBox);
  }
  if (pullToMesh) StartSequence(PullToMesh());
  if (host) host->reverseMesh[std::size_t(num)] = nullptr;
}

}  // namespace cub
