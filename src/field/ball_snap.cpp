// A stopped bubble finds its cell: the snapping search, the cell choice, the row-end boxes, the
// steps after placing, and the hit wobble that spreads from the placed bubble.
#include <algorithm>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/creator_ball.h"
#include "field/field_host.h"
#include "field/item_kind.h"
#include "field/square.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace cub {

namespace {
constexpr float kNearestCell = 0.1f;
constexpr float kSearchStep = 0.2f;
// Past this radius every enabled cell in reach is taken (the 1-rings around the hit bubble and
// row 0 are full, or a previous shot switched the boxes off meanwhile): open all cells, so the
// highest free one near the bubble wins instead of the shot hanging in the air for ever.
constexpr float kSearchOpensAllCells = 1.6f;
constexpr float kOffGridAfter = 0.5f;
constexpr float kWobbleReach = 0.5f;
constexpr float kWobbleForce = 0.15f;
constexpr std::size_t kWobbleLimit = 50;
constexpr float kRowEndShift = 0.2f;
constexpr float kRowEndWidth = 1.0f;

bool Recorded(const HitAnimTable& t, const Ball* b) {
  return std::any_of(t.begin(), t.end(), [b](const eng::Ref<Ball>& r) { return r.get() == b; });
}

// The grid's contact boxes are switched off again half a second after a bubble settles. The
// grid builder runs this wait, so it still happens when the bubble itself pops meanwhile.
eng::Co OffGridCollidersLater(creatorBall* grid) {
  co_await eng::Seconds(kOffGridAfter);
  grid->OffGridColliders();
}
}  // namespace

eng::Co Ball::PullToMesh() {
  FieldHost* host = FieldHost::Current();
  if (host)
    if (eng::Object* balls = host->Balls.get()) transform().SetParent(&balls->transform(), true);
  // The body leaves; the bubble stays where the body is (not where interpolation drew it).
  if (auto* rb = _rb.get()) {
    eng::Vec2 at = rb->position();
    rb->SetInterpolation(eng::RigidbodyInterpolation2D::None);
    transform().SetPosition({at.x, at.y, transform().position().z});
    world().Destroy(*rb);
  }
  _rb.reset();
  co_await eng::FixedStep();
  _dropTarget = position();

  const eng::LayerMask mesh = eng::Layers::Mask(eng::layers::kMesh);
  float r = kSearchStep;
  bool chosen = false;
  while (findMesh) {
    eng::Vec2 c = position();
    Square* best = nullptr;
    auto nearest = eng::Physics2D::OverlapCircleAll(world(), c, kNearestCell, mesh);
    if (!nearest.empty()) {
      auto dist = [&](eng::Collider2D* x) { return eng::Vec2::Distance(c, x->object().transform().position()); };
      auto it = std::min_element(nearest.begin(), nearest.end(),
                                 [&](auto* a, auto* b) { return dist(a) < dist(b); });
      best = SetMesh(**it, best);
    }
    if (findMesh)
      for (auto* box : eng::Physics2D::OverlapCircleAll(world(), c, r, mesh)) best = SetMesh(*box, best);
    if (best) {
      chosen = true;
      transform().SetPosition(best->transform().position());
      best->SetBusy(this);
    }
    if (findMesh) {
      r += kSearchStep;
      if (r > kSearchOpensAllCells && r <= kSearchOpensAllCells + kSearchStep)
        if (creatorBall* grid = creatorBall::Instance()) grid->OnGridColliders();
    }
    co_await eng::FixedStep();
  }

  if (host) host->ConnectNearBallsGlobal();
  AfterStopBall();
  // A power-up may have taken this bubble away at once; then nothing is left to wobble.
  if (chosen && host && !object().IsDestroyed()) {
    host->animTable.clear();
    PlayHitAnim(position(), host->animTable);
  }
  if (creatorBall* grid = creatorBall::Instance()) grid->StartSequence(OffGridCollidersLater(grid));
}

Square* Ball::SetMesh(eng::Collider2D& box, Square* busyMesh) {
  auto* cell = box.object().GetComponent<Square>();
  if (!cell) {
    if (auto* host = FieldHost::Current()) host->DestroySingle(object());
    return busyMesh;
  }
  // A cell this bubble passed through on its way may already name it; that cell is free.
  if (Ball* in = cell->Busy(); in && in != this) return busyMesh;
  eng::Vec3 p = cell->transform().position();
  // A cell whose middle lies beyond the walls' limits (an odd row's eleventh) would leave the
  // bubble sticking into the wall: no flying bubble can get there, so none settles there.
  if (FieldHost* host = FieldHost::Current(); host && (p.x < host->leftBorder || p.x > host->rightBorder))
    return busyMesh;
  findMesh = false;
  stopedBall = true;
  if (p.y >= _meshPos.y) {
    _meshPos = p;
    return cell;
  }
  return busyMesh;
}

void Ball::SetupCollider() {
  Square* sq = square.get();
  eng::BoxCollider2D* box = boxCollider.get();
  if (!sq || !box) return;
  bool even = sq->row % 2 == 0;
  if (even && sq->col == 10) {
    box->SetOffset({kRowEndShift, 0});
    box->SetSize({kRowEndWidth, box->size().y});
  } else if (!even && sq->col == 0) {
    box->SetOffset({-kRowEndShift, 0});
    box->SetSize({kRowEndWidth, box->size().y});
  }
}

void Ball::AfterStopBall() {
  DestroyMatchColors();
  auto self = ref<Ball>();
  ExecutPowerupsAround([self] {
    if (Ball* b = self.get()) b->DestroyMatchColors();
    else if (auto* host = FieldHost::Current()) host->StartSeekAndDestroyAloneBall();
  });
  if (_itemKind && _itemKind->itemType == ItemTypes::Simple) CheckNearBreakable();
  if (auto* host = FieldHost::Current()) host->ballOnLine()[std::size_t(num)] = nullptr;
  newBall = false;
}

void Ball::PlayHitAnim(eng::Vec3 newBallPos, HitAnimTable& animTable) {
  Ball* first = nullptr;
  for (Ball* n : ball_detail::BallsInCircle(world(), position(), kWobbleReach)) {
    if (n == this || Recorded(animTable, n) || animTable.size() >= kWobbleLimit) continue;
    if (!first) first = n;
    n->PlayHitAnimCorStart(newBallPos, kWobbleForce, animTable);
    n->PlayHitAnim(newBallPos, animTable);
  }
  if (first && !Recorded(animTable, this)) PlayHitAnimCorStart(first->position(), 0, animTable);
}

void Ball::PlayHitAnimCorStart(eng::Vec3 newBallPos, float force, HitAnimTable& animTable) {
  if (!Recorded(animTable, this)) animTable.push_back(ref<Ball>());
  if (_animStarted) return;
  _animStarted = true;
  StartSequence(PlayHitAnimCor(newBallPos, force));
}

eng::Co Ball::PlayHitAnimCor(eng::Vec3 newBallPos, float force) {
  eng::Vec3 home = transform().localPosition();
  eng::Vec2 away = eng::Vec2(position()) - eng::Vec2(newBallPos);
  float d = away.Length();
  if (object().CompareTag("centerball") || d <= 1e-5f) {
    _animStarted = false;
    co_return;
  }
  float f = force + 1.f / d;
  // The push is measured in the world and turned into the parent's space, so a turned or
  // scrolled field container moves its bubbles the right way.
  eng::Vec3 worldHome = position();
  eng::Vec2 dir = away / d;
  eng::Vec3 worldOut{worldHome.x + dir.x * f / 10.f, worldHome.y + dir.y * f / 10.f, worldHome.z};
  eng::Transform* parent = transform().parent();
  eng::Vec3 out = parent ? parent->InverseTransformPoint(worldOut) : worldOut;
  float rate = 5.f * f;
  for (int leg = 0; leg < 2; ++leg) {
    for (float p = 0; p < 1;) {
      co_await eng::NextFrame();
      if (falling || destroyed) {
        _animStarted = false;
        co_return;
      }
      p = std::min(1.f, p + rate * world().time().deltaTime);
      float t = leg == 0 ? p : 1 - p;
      transform().SetLocalPosition(eng::Vec3::Lerp(home, out, t));
    }
  }
  transform().SetLocalPosition(home);
  _animStarted = false;
}

}  // namespace cub
