/*
 * Turns local placements into world ones and back by following parent pointers, and edits the
 * hierarchy those walks depend on. World setters convert their argument into the parent's space
 * and store only local values, so a later move of the parent carries the child along. Changes of
 * parent go through DetachFromParent, which keeps the old parent's child list and the version
 * counter in step.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/object.h"

namespace eng {

Vec3 Transform::TransformPoint(Vec3 p) const {
  const Transform* t = this;
  while (t) {
    Vec2 scaled{p.x * t->localScale_.x, p.y * t->localScale_.y};
    // Scale, then rotate, then translate: with scale 2, rotation 90 and position (5, 0), the point
    // (1, 0) becomes (2, 0), (0, 2), then (5, 2).
    Vec2 r = mathf::Rotate(scaled, t->localRotation_);
    p = Vec3{r.x, r.y, p.z * t->localScale_.z} + t->localPosition_;
    t = t->parent_;
  }
  return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down: the parent's part first (a recursion as deep as the
  // hierarchy, so no list of the chain is allocated), then this transform's own.
  const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 d = p - localPosition_;
  const Vec2 r = mathf::Rotate({d.x, d.y}, -localRotation_);
  // Keeps a flattened axis from dividing by zero; the result is then very large unless the offset
  // is zero.
  auto safe = [](float s) { return std::fabs(s) < 1e-12f ? 1e-12f : s; };
  return {r.x / safe(localScale_.x), r.y / safe(localScale_.y), d.z / safe(localScale_.z)};
}

Vec3 Transform::position() const { return TransformPoint({0, 0, 0}); }

void Transform::SetPosition(Vec3 world) {
  const Vec3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Compare before the write, or the version would never move.
  Note(local != localPosition_);
  localPosition_ = local;
}

float Transform::rotation() const {
  float r = 0;
  // The sum is not wrapped: 350 under a parent at 20 reads as 370.
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::SetRotation(float worldDegrees) {
  const float local = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
  Note(local != localRotation_);
  localRotation_ = local;
}

Vec3 Transform::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent_) s = Vec3::Scale(s, t->localScale_);
  return s;
}

Vec2 Transform::TransformDirection(Vec2 local) const { return mathf::Rotate(local, rotation()); }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
  ++version_;
  Object::NoteStructureChange();
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world placement before the move, needed only to keep it.
  Vec3 wp, ws;
  float wr = 0;
  if (keepWorld) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  // The world values above had to be read first, because they walk the old parent chain.
  DetachFromParent();
  parent_ = parent;
  ++version_;
  if (parent_) parent_->children_.push_back(this);
  Object::NoteStructureChange();
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // Under a parent scaled to zero no local scale can restore the world one, so the world value
    // is stored as it is.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Reordering leaves the version alone, since order among siblings does not affect placement.
void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.push_back(this);
}

void Transform::SetAsFirstSibling() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  sib.insert(sib.begin(), this);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  // Each level takes the first live child with the name and never backtracks. An empty path gives
  // null.
  while (!path.empty() && cur) {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (!c->owner_.IsDestroyed() && c->owner_.name() == head) { next = c; break; }
    cur = next;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// A transform counts as its own child, so SetParent also refuses to parent it to itself.
bool Transform::IsChildOf(const Transform& t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &t) return true;
  return false;
}

}  // namespace eng
