/*
 * Keeps the per-world lists of enabled renderers, canvases and sorting-group holders. Renderers
 * and groups enter when enabled and leave when disabled, holding only a weak reference, so they
 * can be torn down after the registry is gone. The lists store raw pointers and own nothing, so an
 * entry has to be removed before its object is freed.
 */
#include "platform/render/renderer2d.h"

#include <algorithm>

#include "platform/core/world.h"

namespace eng {

Renderer2D::~Renderer2D() {
  // Covers a renderer destroyed while still enabled; after OnDisable the weak reference is empty
  // and this does nothing.
  if (auto r = registry_.lock()) r->Remove(this);
}

void Renderer2D::OnEnable() {
  auto reg = RendererRegistry::Of(world());
  reg->Add(this);
  registry_ = reg;
}

void Renderer2D::OnDisable() {
  if (auto r = registry_.lock()) r->Remove(this);
  registry_.reset();
}

void SortingGroup::OnEnable() {
  auto reg = RendererRegistry::Of(world());
  reg->AddGroup(&object());
  registry_ = reg;
}

void SortingGroup::OnDisable() {
  if (auto r = registry_.lock()) r->RemoveGroup(&object());
  registry_.reset();
}

void RendererRegistry::RemoveGroup(const Object* holder) {
  auto it = std::find(groupHolders_.begin(), groupHolders_.end(), holder);
  // Erases one entry, not all equal ones: a holder with two enabled groups is listed twice and
  // stays listed until both are off.
  if (it != groupHolders_.end()) groupHolders_.erase(it);
}

bool RendererRegistry::MayHoldGroup(const Object* o) const {
  return std::find(groupHolders_.begin(), groupHolders_.end(), o) != groupHolders_.end();
}

void RendererRegistry::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void RendererRegistry::Remove(Canvas* c) { std::erase(canvases_, c); }

void RendererRegistry::Add(Renderer2D* r) {
  if (std::find(list_.begin(), list_.end(), r) == list_.end()) list_.push_back(r);
}

void RendererRegistry::Remove(Renderer2D* r) { std::erase(list_, r); }

std::shared_ptr<RendererRegistry> RendererRegistry::Of(World& w) {
  // Services are held by shared_ptr; find ours through a small holder so renderers can keep a
  // weak reference that outlives neither the world nor the registry.
  struct Holder { std::shared_ptr<RendererRegistry> reg = std::make_shared<RendererRegistry>(); };
  Holder* h = w.Service<Holder>();
  if (!h) h = &w.SetService(std::make_shared<Holder>());
  return h->reg;
}

}  // namespace eng
