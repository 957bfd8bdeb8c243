// What a placed bubble pops and what falls: colour matching with its flood fill, the special
// neighbours, the neighbour lists, the walk to the top border and falling.
#include <algorithm>
#include <array>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/bouncer.h"
#include "field/color_manager.h"
#include "field/field_host.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace cub {

namespace {
constexpr float kTouching = 1.0f;     // centres at most this far apart touch
constexpr float kNeighbourReach = 0.5f;
constexpr std::size_t kMaxNear = 8;
constexpr float kHangsFromTop = 0.5f;  // this close below the top border counts as hanging
constexpr float kFallRadius = 0.3f;
constexpr int kLightLook = 10;

bool Matchable(const Ball& b) {
  const ItemKind* k = b.itemKind();
  return k && (k->itemType == ItemTypes::Simple || k->itemType == ItemTypes::Cub);
}

bool Holds(const BallList& list, const Ball* b) {
  return std::any_of(list.begin(), list.end(), [b](const eng::Ref<Ball>& r) { return r.get() == b; });
}

float Distance(const Ball& a, const Ball& b) { return eng::Vec2::Distance(a.position(), b.position()); }

// The flood-fill step both the bubble and its launcher-slot component carry: same colour
// exactly (no rainbow rule), plain or cub, touching, not yet in the group.
template <class Next>
void FloodFillStep(Ball& from, BallList& group, Next next) {
  const ItemKind* kind = from.itemKind();
  if (!kind) return;
  for (Ball* y : ball_detail::BallsInCircle(from.world(), from.position(), kTouching)) {
    const ItemKind* yk = y->itemKind();
    if (!yk || yk->color != kind->color || !Matchable(*y) || Distance(from, *y) > kTouching) continue;
    if (Holds(group, y)) continue;
    group.push_back(y->ref<Ball>());
    next(*y);
  }
}
}  // namespace

void Ball::CheckNearestColor(Action callback) {
  FieldHost* host = FieldHost::Current();
  if (destroyed || !_itemKind || !host) {
    if (callback) callback();
    return;
  }
  BallList group{ref<Ball>()};
  for (eng::Object* c : FindBallsByColor(_itemKind->color)) {
    Ball* cb = c->GetComponent<Ball>();
    float d = Distance(*this, *cb);
    if (d > 0 && d <= kTouching) {
      group.push_back(cb->ref<Ball>());
      cb->CheckNextNearestColor(group, 0);
    }
  }
  host->countOfPreparedToDestroy = int(group.size());
  std::size_t threshold = colorBoost ? 2 : 3;
  if (group.size() < threshold) host->SetComboCount(0);
  FindLight(object());
  if (group.size() < threshold) {
    if (callback) callback();
  } else {
    host->SetComboCount(host->ComboCount() + 1);
    host->DestroyBallsArray(group, false, std::move(callback), colorBoost);
  }
  group.clear();
}

void Ball::CheckNextNearestColor(BallList& b, std::int32_t counter) {
  FloodFillStep(*this, b, [&](Ball& y) {
    if (auto* bo = y.object().GetComponent<bouncer>()) bo->checkNextNearestColor(b, counter);
    else y.CheckNextNearestColor(b, counter);
  });
}

std::vector<eng::Object*> Ball::FindBallsByColor(ItemColor color) const {
  std::vector<eng::Object*> out;
  for (eng::Object* o : world().FindGameObjectsWithTag("Ball"))
    if (Ball* b = o->GetComponent<Ball>(); b && ColorComparision(*b, color) && Matchable(*b)) out.push_back(o);
  return out;
}

bool Ball::ColorComparision(const Ball& ball, ItemColor color) const {
  return colorBoost || (ball.itemKind() && ball.itemKind()->color == color);
}

void Ball::DestroyMatchColors() {
  CheckNearestColor([] {
    if (auto* host = FieldHost::Current()) host->StartSeekAndDestroyAloneBall();
  });
}

void Ball::ConnectNearBallsAt(eng::Vec2 at) {
  // The first kMaxNear other bubbles in query order, each once. The pass runs for every bubble
  // at the end of a shot and mostly finds the list it had: entries that stay are kept as they
  // are instead of being dropped and made again.
  std::array<Ball*, kMaxNear> found{};
  std::size_t n = 0;
  // One list for every pass's queries: nothing below runs game code or asks another query.
  static std::vector<eng::Collider2D*> colliders;
  eng::Physics2D::OverlapCircleAll(world(), at, kNeighbourReach, eng::Layers::Mask(eng::layers::kBall), colliders);
  const eng::Object* previous = nullptr;  // a bubble's colliders mostly come one after the other
  for (const eng::Collider2D* c : colliders) {
    if (!c || &c->object() == previous) continue;  // the same object: the same bubble, already seen
    previous = &c->object();
    Ball* b = ball_detail::BallOf(c);
    if (!b || b == this || std::find(found.begin(), found.begin() + n, b) != found.begin() + n) continue;
    found[n++] = b;
    if (n == kMaxNear) break;
  }
  if (nearBalls.size() > n) nearBalls.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i == nearBalls.size()) nearBalls.push_back(found[i]->ref<Ball>());
    else if (nearBalls[i].get() != found[i]) nearBalls[i] = found[i]->ref<Ball>();
  }
}

bool Ball::KnownToHang(const FieldHost& host) const { return scanControlMark == host.controlMark; }

void Ball::BeginFloatingScan(FieldHost& host) {
  host.controlArray.clear();
  ++host.controlMark;
  ++host.pathMark;
}

bool Ball::CheckNearestBall(BallList& b) {
  FieldHost* host = FieldHost::Current();
  if (!host) return false;
  eng::Object* top = host->TopBorder.get();
  // Nothing moves during the walk: this bubble's position is read once, and a neighbour already
  // on the walk is passed over before its distance is worked out.
  const eng::Vec2 here = position();
  bool atTop = top && top->transform().position().y - here.y <= kHangsFromTop;
  if (atTop || KnownToHang(*host)) {
    for (auto& r : b)
      if (Ball* v = r.get(); v && !v->KnownToHang(*host)) {
        v->scanControlMark = host->controlMark;
        host->controlArray.push_back(r);
      }
    b.clear();
    ++host->pathMark;
    return true;
  }
  b.push_back(ref<Ball>());
  scanPathMark = host->pathMark;
  for (auto& nr : nearBalls) {
    Ball* n = nr.get();
    if (!n || n->object().layer() != eng::layers::kBall || n->scanPathMark == host->pathMark) continue;
    float d = eng::Vec2::Distance(here, n->position());
    if (d <= 0 || d > kTouching) continue;
    if (n->CheckNearestBall(b)) return true;
  }
  return false;
}

void Ball::StartFall() {
  if (falling) return;
  object().SetTag("Destroy");
  SetEnabled(false);
  if (Square* sq = square.get(); sq && sq->Busy() == this) sq->SetBusy(nullptr);
  if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) StartSequence(FlyToTarget());
  setTarget = false;
  transform().SetParent(nullptr, true);
  object().SetLayer(eng::layers::kFalling);
  eng::Rigidbody2D* rb = &Body();
  rb->SetBodyType(eng::RigidbodyType2D::Dynamic);
  rb->SetGravityScale(1);
  rb->SetFreezeRotation(true);
  rb->SetVelocity(rb->velocity() + eng::Vec2{float(eng::Random::Range(-2, 2)), 0});
  if (auto* c = circleCollider.get()) {
    c->SetTrigger(false);
    c->SetRadius(kFallRadius);
    c->SetEnabled(true);
  }
  falling = true;
}

void Ball::FindLight(eng::Object& activatedByBall) {
  if (GameEvent::GameStatus() != GameState::Playing) return;
  auto found = eng::Physics2D::OverlapCircleAll(world(), position(), kNeighbourReach,
                                                eng::Layers::Mask(eng::layers::kBall));
  FieldHost* host = FieldHost::Current();
  int seen = 0;
  for (auto* c : found) {
    if (seen++ >= kLightLook) break;
    eng::Object& o = c->object();
    if (o.IsDestroyed()) continue;
    if (o.CompareTag("light") && host) {
      host->DestroySingle(o);
      host->DestroySingle(activatedByBall);
    } else if (o.CompareTag("cloud")) {
      if (auto* cm = o.GetComponent<ColorManager>()) cm->ChangeRandomColor();
    }
  }
}

void bouncer::checkNextNearestColor(BallList& b, std::int32_t counter) {
  if (auto* self = object().GetComponent<Ball>()) FloodFillStep(*self, b, [&](Ball& y) { y.CheckNextNearestColor(b, counter); });
}

}  // namespace cub
