/*
 * A cell that can hold one ball, used both for the field and for the launcher slots. SetBusy ties
 * ball and square together, while Update lets the box action of a slot respond to whether the
 * square is occupied. The object's name, stored in Awake, decides which role a square plays, so
 * Awake has to run first.
 */
#include "field/square.h"

#include "field/ball.h"
#include "field/box_action.h"
#include "field/creator_ball.h"
#include "field/field_host.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/render/sprite_renderer.h"

namespace cub {
namespace {
const eng::ResetOnNewProcess kReset{"Square", [] { Square::Reset(); }};
constexpr int kCenterBallOrder = 100;
}  // namespace

bool Square::waitForAnim = false;

void Square::Reset() { waitForAnim = false; }

Ball* Square::Busy() const { return busy.get(); }

// Null empties the square. A ball marked NotSorting still occupies it, but gets no sorting order,
// back reference or collider setup.
void Square::SetBusy(Ball* b) {
  if (b) {
    if (_thisName == kCatapultName)
      if (auto* host = FieldHost::Current()) host->lauchingBall = b->ref<Ball>();
    if (!b->NotSorting) {
      b->SetOrderPrefabs();
      b->square = ref<Square>();
      b->SetupCollider();
      if (b->object().CompareTag("centerball"))
        if (auto* sr = b->spriteRenderer.get()) sr->sortingOrder = kCenterBallOrder;
    }
  }
  busy = b ? b->ref<Ball>() : eng::Ref<Ball>();
}

void Square::CheckAimBoost() {
  if (_thisName != kCatapultName) return;
  FieldHost* host = FieldHost::Current();
  if (!host || !host->AimBoostActive()) return;
  if (auto* effect = aim_boost_effect.get()) effect->SetActive(true);
}

void Square::EnableMeshesAround() {
  if (auto* grid = creatorBall::Instance()) grid->EnableGridCollidersAroundSquare(*this);
}

void Square::SetColliderEnabled(bool on) {
  if (auto* box = boxCollider.get()) box->SetEnabled(on);
}

bool Square::ColliderEnabled() const {
  auto* box = boxCollider.get();
  return box && box->enabled();
}

void Square::Awake() {
  _thisName = object().name();
  // A collider assigned beforehand is kept.
  if (!boxCollider)
    if (auto* box = object().GetComponent<eng::BoxCollider2D>()) boxCollider = box->ref<eng::BoxCollider2D>();
}

bool Square::IsLauncherSlot() const {
  return _thisName == kCatapultName || _thisName == kSecondName || _thisName == kFirstName;
}

void Square::Update() {
  if (!_boxAction) {
    // A field cell never gets a box action, so it has no per-frame work: the world stops
    // visiting it (the field has hundreds of cells). A launcher slot keeps its place in the
    // per-frame order in case its action comes later.
    if (!IsLauncherSlot()) StopUpdates();
    return;
  }
  // waitForAnim is shared by all squares, so setting it pauses every box action at once.
  if (waitForAnim) return;
  if (Busy()) _boxAction->InBusy();
  else _boxAction->UnBusy();
}

// Fills a free square with a ball resting on it by writing busy directly, without the setup that
// SetBusy does.
void Square::TakeStayingBall(eng::Object& other) {
  if (Busy() || other.name().find("ball") == std::string::npos) return;
  if (auto* b = other.GetComponent<Ball>()) busy = b->ref<Ball>();
}

void Square::OnCollisionStay2D(const eng::Collision2D& c) { TakeStayingBall(c.gameObject()); }

}  // namespace cub
