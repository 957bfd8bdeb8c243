// A bubble's kind and look: applying a kind, power-ups, attached objects and their drawing order,
// the destroyed look and the cub's idle animation.
#include <algorithm>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/item_kind.h"
#include "field/kinds_table.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"

namespace cub {

namespace {
// The game's static notifications start empty in every "new process" a test starts.
const eng::ResetOnNewProcess kResetBallEvents{"Ball", [] {
  Ball::OnThrew.Clear();
  Ball::OnDestroy.Clear();
}};

// An empty name leaves the current picture in place.
void SetPicture(eng::SpriteRenderer& r, const std::string& name) {
  if (name.empty()) return;
  if (auto* lib = eng::PictureLibrary::Of(r.world())) r.sprite = lib->Find(name);
}
}  // namespace

// The order matters: the effect is spawned while _itemKind still holds the outgoing kind, so a
// bubble without a kind yet spawns none. SetDestroyed comes last because it reads the new kind and
// the prefab list that AddPrefabs has just filled.
void Ball::SetItemKind(const ItemKind& kind) {
  SetOnDestroyEffectPrefab();
  if (auto* r = spriteRenderer.get()) {
    SetPicture(*r, kind.sprite);
    if (kind.prefab.empty()) r->SetEnabled(true);
  }
  // Only the address is kept, so the kind must outlive its use by this bubble.
  _itemKind = &kind;
  // The handle check keeps repeated calls from stacking several idle loops on one bubble.
  if (kind.itemType == ItemTypes::Cub && !cubIdle_) cubIdle_ = StartSequence(Cub_idle());
  BallExtraOperation::AddPrefabs(*this, kind);
  SetDestroyed(false);
}

void Ball::SetOnDestroyEffectPrefab() {
  if (!_itemKind || _itemKind->onDestroyEffect.empty()) return;
  world().Instantiate(_itemKind->onDestroyEffect, transform().position(), transform().rotation());
}

// The power-up is stored even when no kind is found for it; the look then stays as it was.
void Ball::SetPowerUp(Powerups p) {
  powerUp = p;
  const ItemKind* kind = LevelEditorBase::FindExtra(p);
  if (!kind) return;
  SetItemKind(*kind);
  BallExtraOperation::AddPrefabs(*this, *kind);
}

void Ball::AddPrefab() {
  if (_itemKind) BallExtraOperation::AddPrefabs(*this, *_itemKind);
}

// The list is emptied at once, so AddPrefabs can attach an object of the same name straight
// afterwards.
void Ball::DestroyPrefabs() {
  for (auto& p : prefabList)
    if (auto* o = p.get()) world().Destroy(*o);
  prefabList.clear();
}

bool Ball::IsPrefabExist(std::string_view name) const {
  return std::any_of(prefabList.begin(), prefabList.end(),
                     [&](const eng::Ref<eng::Object>& p) { return p && p->name() == name; });
}

// With the bubble at order 5, every attached renderer, nested ones included, goes to 25; without
// an own renderer the base is 0.
void Ball::SetOrderPrefabs() {
  int order = spriteRenderer ? spriteRenderer->sortingOrder : 0;
  for (auto& p : prefabList)
    if (auto* o = p.get())
      for (auto* r : o->GetComponentsInChildren<eng::Renderer2D>(true)) r->sortingOrder = order + 20;
}

// Unlike SetDestroyed(true), this keeps the attached objects and the collider and only turns the
// drawing off.
void Ball::HideBallAndPrefabs() {
  for (auto* r : object().GetComponentsInChildren<eng::Renderer2D>(true)) r->SetEnabled(false);
}

void Ball::SetDestroyed(bool value) {
  destroyed = value;
  if (value) {
    if (auto* b = boxCollider.get()) b->SetEnabled(false);
    if (auto* r = spriteRenderer.get()) r->SetEnabled(false);
    DestroyPrefabs();
    return;
  }
  if (auto* b = boxCollider.get()) b->SetEnabled(true);
  // A Replace prefab stands in for the bubble's own picture, so that picture must stay hidden
  // here.
  if (!prefabList.empty() && _itemKind && _itemKind->applyingPrefab != ApplyingPrefabTypes::Replace)
    if (auto* r = spriteRenderer.get()) r->SetEnabled(true);
}

eng::Co Ball::Cub_idle() {
  for (;;) {
    co_await eng::Seconds(float(eng::Random::Range(10, 30)));
    // Checked after the wait, since the bubble may have been destroyed meanwhile; the loop then
    // ends for good.
    if (destroyed || _destroyStarted) co_return;
    PlayClip("animal_idle");
  }
}

void BallExtraOperation::AddPrefabs(Ball& ball, const ItemKind& kind) {
  if (kind.prefab.empty()) return;
  std::string name = ball_detail::TemplateName(kind.prefab);
  if (ball.IsPrefabExist(name)) return;
  eng::World& w = ball.world();
  eng::Object* o = w.Instantiate(kind.prefab, ball.transform().position(), ball.transform().rotation());
  if (!o) return;
  o->transform().SetParent(&ball.transform(), true);
  // IsPrefabExist compares this name, so it must equal the one looked up above or a repeated call
  // would attach a duplicate.
  o->SetName(name);
  o->transform().SetLocalPosition({0, 0, 0});
  o->transform().SetLocalScale({1, 1, 1});
  ball.prefabList.push_back(o->ref());
  auto* own = ball.spriteRenderer.get();
  switch (kind.applyingPrefab) {
    case ApplyingPrefabTypes::Replace:
      if (own) own->SetEnabled(false);
      break;
    case ApplyingPrefabTypes::Apply:
    case ApplyingPrefabTypes::Behind:
      if (auto* r = o->GetComponent<eng::SpriteRenderer>(); r && own) {
        // With the bubble at order 5, Apply draws at 25 and Behind at -15.
        r->SetSortingLayer(own->sortingLayerName());
        r->sortingOrder = own->sortingOrder + (kind.applyingPrefab == ApplyingPrefabTypes::Apply ? 20 : -20);
      }
      break;
  }
}

}  // namespace cub
