#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <type_traits>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/tween.h"

namespace eng {

namespace {
std::atomic<std::uint64_t> nextWorldId{1};
}

World::World() : tweens_(std::make_unique<TweenManager>()), id_(nextWorldId++) {}

World::~World() {
  // Free children before parents is not needed (Object's destructor unlinks), but components
  // must not run notifications now: just drop everything.
  components_.clear();
  starts_.clear();
  updates_.clear();
  fixedUpdates_.clear();
  lateUpdates_.clear();
  tagged_.clear();
  lastTag_ = tagged_.end();
  for (auto& o : objects_) o->MarkDestroyed();
  objects_.clear();
}

// ---- objects ---------------------------------------------------------------------------------

Object& World::CreateObject(std::string name, Object* parent) {
  auto o = std::allocate_shared<Object>(PoolAllocator<Object>{}, *this, std::move(name));
  Object& r = *o;
  objects_.push_back(std::move(o));
  Register(r);
  if (parent) r.transform().SetParent(&parent->transform(), false);
  return r;
}

void World::Register(Object& o) {
  o.serial_ = nextSerial_++;
  NoteLookupChange();
}

void World::OnComponentAttached(Component& c) {
  c.order_ = nextComponentOrder_++;
  components_.push_back(&c);
  starts_.push_back(&c);
  NoteMayStart();
  if (!batches_.empty()) batches_.back().push_back(&c);
  else AwakeAndEnable(c);
}

void World::AwakeAndEnable(Component& c) {
  if (c.destroyed_ || c.awoken_) return;
  c.awoken_ = true;
  NoteMayStart();
  c.Awake();
  if (!c.destroyed_ && c.enabled_ && c.object_->activeInHierarchy() && !c.onEnableCalled_) {
    c.onEnableCalled_ = true;
    c.OnEnable();
  }
}

void World::BeginBatch() {
  // A finished batch's list is used again: a copy made per frame in hundreds (the field's
  // cells and bubbles) then allocates nothing for its list.
  batches_.emplace_back();
  if (!spareBatches_.empty()) {
    batches_.back().swap(spareBatches_.back());
    spareBatches_.pop_back();
  }
}

void World::EndBatch() {
  auto batch = std::move(batches_.back());
  batches_.pop_back();
  // A component destroyed by an earlier Awake is skipped (its object is marked first); the
  // pointers stay valid because removal waits for the end of the frame.
  for (Component* c : batch) AwakeAndEnable(*c);
  batch.clear();
  spareBatches_.push_back(std::move(batch));
}

Object* World::Instantiate(std::string_view templatePath, Vec3 position, float rotation, Object* parent) {
  return Instantiate(templatePath, position, rotation, parent, {});
}

Object* World::Instantiate(std::string_view templatePath, Vec3 position, float rotation, Object* parent,
                           const std::function<void(Object&)>& prepare) {
  const Templates::Builder* b = Templates::Find(templatePath);
  if (!b) {
    Log::Error("Template \"{}\" is not registered", templatePath);
    return nullptr;
  }
  return Build([&]() -> Object* {
    Object& root = (*b)(*this);
    root.name_.append(kCloneSuffix);
    if (parent) root.transform().SetParent(&parent->transform(), false);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (prepare) prepare(root);
    return &root;
  });
}

void World::Destroy(Object& o, float delaySeconds) {
  if (o.IsDestroyed()) return;
  if (delaySeconds > 0) {
    delayed_.push_back({o.ref(), time_.time + delaySeconds});
    return;
  }
  o.MarkDestroyed();
  removals_.push_back(o.ref());
}

void World::Destroy(Component& c) {
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.object_) c.object_->ForgetLookups();
  c.CancelSequences();
  componentRemovals_.push_back(c.weak_from_this());
}

void World::DontDestroyOnLoad(Object& o) {
  Object* root = &o;
  while (root->parent()) root = root->parent();
  root->survivesSceneLoad_ = true;
}

namespace {
// Takes gone out of list, keeping the order of the rest. Both are sorted by key (list is in
// creation order, gone has no repeats), so gone is found by address from the first one's place
// on, and once all are found the rest of list is moved without being read: the moves are those
// of a std::erase_if. An entry of gone that list does not hold leaves the ones after it in list;
// erase_if(isGone) then takes those.
template <class E, class T, class Key, class IsGone>
void EraseSorted(std::vector<E>& list, const std::vector<T*>& gone, Key key, IsGone isGone) {
  if (gone.empty()) return;
  auto raw = [](const E& e) -> const T* {
    if constexpr (std::is_pointer_v<E>) return e;
    else return e.get();
  };
  auto out = std::lower_bound(list.begin(), list.end(), key(gone.front()),
                              [&](const E& e, auto k) { return key(raw(e)) < k; });
  std::size_t found = 0;
  auto it = out;
  for (; it != list.end() && found < gone.size(); ++it) {
    if (raw(*it) == gone[found]) {
      ++found;
    } else {
      if (out != it) *out = std::move(*it);
      ++out;
    }
  }
  out = out == it ? list.end() : std::move(it, list.end(), out);
  list.erase(out, list.end());
  if (found < gone.size()) std::erase_if(list, isGone);
}
}  // namespace

void World::ForgetRemovedComponents(std::vector<Component*>& gone) {
  // components_ holds every component until it is removed here; starts_ every one that has not
  // started and is not parked (the start pass takes the others out at its end). The per-frame lists are
  // short, and which of gone they hold is not known, so they are filtered.
  auto order = [](const Component* c) { return c->order_; };
  auto removing = [](const Component* c) { return c->removing_; };
  std::sort(gone.begin(), gone.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  EraseSorted(components_, gone, order, removing);
  std::vector<Component*> notStarted;
  for (Component* c : gone)
    if (!c->started_ && !c->parked_) notStarted.push_back(c);
  EraseSorted(starts_, notStarted, order, removing);
  std::erase_if(updates_, removing);
  std::erase_if(fixedUpdates_, removing);
  std::erase_if(lateUpdates_, removing);
}

void World::FlushDestroyed() {
  // In rounds: each round notifies (OnDisable, OnDestroy) and frees what was destroyed before
  // it began; notifications may destroy more, which the next round takes. Until none is left.
  while (!removals_.empty() || !componentRemovals_.empty()) {
    auto comps = std::move(componentRemovals_);
    componentRemovals_.clear();
    std::vector<std::shared_ptr<Component>> removed;  // alive until the lists forget them
    std::vector<Component*> gone;
    for (auto& w : comps) {
      auto c = w.lock();
      if (!c || !c->object_) continue;
      if (c->onEnableCalled_) { c->onEnableCalled_ = false; c->OnDisable(); }
      if (c->awoken_ && !c->destroyedNotified_) { c->destroyedNotified_ = true; c->OnDestroy(); }
      c->removing_ = true;
      removed.push_back(c);
      gone.push_back(c.get());
      auto& list = c->object_->components_;
      list.erase(std::remove(list.begin(), list.end(), c), list.end());
      c->object_->ForgetLookups();
    }
    if (!gone.empty()) ForgetRemovedComponents(gone);
    removed.clear();
    auto objs = std::move(removals_);
    removals_.clear();
    std::vector<Object*> dead;
    for (auto& r : objs) {
      auto sp = r.weak().lock();
      if (!sp) continue;
      // Collect the subtree, parent first.
      std::vector<Object*> stack{sp.get()};
      while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        dead.push_back(o);
        for (Transform* t : o->transform().children()) stack.push_back(&t->object());
      }
    }
    for (Object* o : dead)
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        auto c = o->components_[i];
        if (c->onEnableCalled_) { c->onEnableCalled_ = false; c->OnDisable(); }
        if (c->awoken_ && !c->destroyedNotified_) { c->destroyedNotified_ = true; c->OnDestroy(); }
      }
    if (dead.empty()) continue;
    // Free only this round's objects: one destroyed by a notification above is marked but not
    // yet notified; it is in removals_ and gets its own round.
    // dead may list an object twice (destroyed itself and below a destroyed one); freed has each
    // once, in creation order, for taking them out of the lists.
    std::vector<Object*> freed;
    gone.clear();
    for (Object* o : dead) {
      if (o->freeing_) continue;
      o->freeing_ = true;
      freed.push_back(o);
      for (auto& c : o->components_) {
        c->removing_ = true;
        gone.push_back(c.get());
      }
    }
    auto serial = [](const Object* o) { return o->serial_; };
    auto freeing = [](const auto& o) { return o->freeing_; };
    std::sort(freed.begin(), freed.end(), [](const Object* a, const Object* b) { return a->serial_ < b->serial_; });
    // The tag index, one list at a time (its objects are in creation order too).
    std::vector<Object*> tagged, sameTag;
    for (Object* o : freed)
      if (o->tag_ != kUntagged) tagged.push_back(o);
    while (!tagged.empty()) {
      const std::string tag = tagged.front()->tag_;
      sameTag.clear();
      std::erase_if(tagged, [&](Object* o) {
        if (o->tag_ != tag) return false;
        sameTag.push_back(o);
        return true;
      });
      if (auto it = tagged_.find(tag); it != tagged_.end()) EraseSorted(it->second, sameTag, serial, freeing);
    }
    ForgetRemovedComponents(gone);
    UnlinkFreedObjects(dead);
    EraseSorted(objects_, freed, serial, freeing);
  }
}

void World::UnlinkFreedObjects(const std::vector<Object*>& dead) {
  // Parents that stay lose their freed children in one pass each; freed parents and children
  // just forget each other, so no destructor reads a freed neighbour.
  std::vector<Transform*> keptParents;
  for (Object* o : dead) {
    Transform* parent = o->transform().parent_;
    if (parent && !parent->object().freeing_) keptParents.push_back(parent);
  }
  std::sort(keptParents.begin(), keptParents.end());
  keptParents.erase(std::unique(keptParents.begin(), keptParents.end()), keptParents.end());
  auto freed = [](const Transform* t) { return t->object().freeing_; };
  for (Transform* parent : keptParents) std::erase_if(parent->children_, freed);
  for (Object* o : dead) {
    Transform& t = o->transform();
    t.parent_ = nullptr;
    ++t.version_;
    // A child that stays (put there by a notification of this round) is left to the
    // parent's destructor, which orphans it.
    std::erase_if(t.children_, freed);
  }
  if (!dead.empty()) Object::NoteStructureChange();
}

// ---- look-ups --------------------------------------------------------------------------------

Object* World::Find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (auto& o : objects_)
      if (!o->destroyed_ && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
  }
  std::string_view rootName = nameOrPath.substr(0, slash);
  for (auto& o : objects_) {
    if (o->destroyed_ || o->parent() || o->name() != rootName) continue;
    Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
    if (t && t->object().activeInHierarchy()) return &t->object();
  }
  return nullptr;
}

void World::OnTagChanged(Object& o, const std::string& old) {
  if (o.serial_ == 0) return;  // not one of this world's objects
  // A tag's list is in serial order, so the object's place is found by halving, not by a scan
  // (the field tags hundreds of cells in one frame).
  auto bySerial = [](const Object* a, const Object* b) { return a->serial_ < b->serial_; };
  if (old != kUntagged) {
    if (auto it = tagged_.find(old); it != tagged_.end()) {
      auto& list = it->second;
      auto at = std::lower_bound(list.begin(), list.end(), &o, bySerial);
      if (at != list.end() && *at == &o) list.erase(at);
    }
  }
  if (o.tag_ == kUntagged) return;
  auto& list = TagList(o.tag_);
  auto at = list.empty() || list.back()->serial_ < o.serial_ ? list.end()
                                                             : std::lower_bound(list.begin(), list.end(), &o, bySerial);
  if (at == list.end() || *at != &o) list.insert(at, &o);
}

std::vector<Object*>& World::TagList(const std::string& tag) {
  if (lastTag_ == tagged_.end() || lastTag_->first != tag) lastTag_ = tagged_.try_emplace(tag).first;
  return lastTag_->second;
}

Object* World::FindWithTag(std::string_view tag) const {
  if (tag != kUntagged) {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (Object* o : it->second)
      if (!o->destroyed_ && o->activeInHierarchy()) return o;
    return nullptr;
  }
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<Object*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (tag != kUntagged) {
    if (auto it = tagged_.find(tag); it != tagged_.end())
      for (Object* o : it->second)
        if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  for (auto& o : objects_)
    if (!o->destroyed_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::Roots() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->parent()) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::AllObjects() const {
  std::vector<Object*> out;
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

// ---- scenes ----------------------------------------------------------------------------------

void World::LoadScene(std::string name) {
  auto op = std::make_shared<SceneLoad>();
  op->name = std::move(name);
  op->progress = 0.9f;
  loads_.push_back(op);
  loadFrames_.push_back(0);  // a plain load applies at the end of this frame
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name, bool allowSceneActivation) {
  auto op = std::make_shared<SceneLoad>();
  op->name = std::move(name);
  op->allowSceneActivation = allowSceneActivation;
  op->progress = 0.9f;
  loads_.push_back(op);
  loadFrames_.push_back(time_.frameCount);  // a background load takes at least one frame
  return op;
}

void World::ApplySceneLoads() {
  // Loads apply in the order they were asked for; the first one still held back (or too new)
  // holds the ones behind it. A load followed by a later ready one is superseded: it is marked
  // done without being built, since the later one would replace it at once.
  std::size_t ready = 0;
  while (ready < loads_.size() && loads_[ready]->allowSceneActivation && loadFrames_[ready] < time_.frameCount)
    ++ready;
  if (ready == 0) return;
  std::vector<std::shared_ptr<SceneLoad>> apply(loads_.begin(), loads_.begin() + long(ready));
  loads_.erase(loads_.begin(), loads_.begin() + long(ready));
  loadFrames_.erase(loadFrames_.begin(), loadFrames_.begin() + long(ready));
  for (std::size_t i = 0; i + 1 < apply.size(); ++i) { apply[i]->isDone = true; apply[i]->progress = 1; }
  ReplaceScene(apply.back()->name);
  apply.back()->isDone = true;
  apply.back()->progress = 1;
}

void World::ReplaceScene(const std::string& name) {
  const Scenes::Builder* b = Scenes::Find(name);
  if (!b) {
    Log::Error("Scene \"{}\" is not registered", name);
    return;
  }
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->parent() && !o->survivesSceneLoad_) Destroy(*o);
  FlushDestroyed();
  std::string old = activeScene_;
  activeScene_ = name;
  Build([&] { (*b)(*this); });
  activeSceneChanged.Invoke(old, activeScene_);
  sceneLoaded.Invoke(activeScene_);
}

// ---- the tick --------------------------------------------------------------------------------

void World::AddHook(Phase phase, std::function<void(float)> fn, int order) {
  auto& v = hooks_[std::size_t(phase)];
  v.push_back({order, hookSeq_++, std::move(fn)});
  std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.order < b.order; });
}

void World::RunHooks(Phase p, float dt) {
  for (auto& h : hooks_[std::size_t(p)]) h.fn(dt);
}

void World::SyncClock() {
  auto& c = scheduler_.clock();
  c.time = time_.time;
  c.unscaledTime = time_.unscaledTime;
  c.frame = time_.frameCount;
  c.fixedSteps = time_.fixedStepCount;
  c.frozen = time_.timeScale == 0;
}

void World::RunFixedStep() {
  time_.inFixedStep = true;
  time_.fixedTime += Time::kFixedDeltaTime;
  ++time_.fixedStepCount;
  RunPhase<&Component::FixedUpdate, Component::kNoFixedUpdate>(fixedUpdates_);
  RunHooks(Phase::PhysicsStep, Time::kFixedDeltaTime);
  SyncClock();
  scheduler_.RunFixedStepWaits();
  RunHooks(Phase::AfterFixedStep, Time::kFixedDeltaTime);
  time_.inFixedStep = false;
}

void World::InsertInOrder(std::vector<Component*>& list, Component* c) {
  // Components start almost always in creation order, so this is nearly always an append.
  if (list.empty() || list.back()->order_ < c->order_) {
    list.push_back(c);
    return;
  }
  auto at = std::lower_bound(list.begin(), list.end(), c,
                             [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  list.insert(at, c);
}

template <void (Component::*fn)(), std::uint8_t bit>
void World::RunPhase(std::vector<Component*>& list) {
  // Only started components are in the list, and nothing starts during this pass, so the list
  // does not grow while it runs (components created now start in a later frame).
  bool prune = false;
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) {
      (c->*fn)();
      prune |= (c->notOverridden_ & bit) != 0;
    }
  }
  if (prune) std::erase_if(list, [](Component* c) { return (c->notOverridden_ & bit) != 0; });
}

void World::Unpark(Component& c) {
  c.parked_ = false;
  if (inStartPass_) {
    unparked_.push_back(&c);
    return;
  }
  auto at = std::lower_bound(starts_.begin(), starts_.end(), &c,
                             [](const Component* a, const Component* b) { return a->order_ < b->order_; });
  if (at == starts_.end() || *at != &c) starts_.insert(at, &c);
}

void World::StartComponents() {
  // Every component that is active and enabled and has not started yet, in creation order.
  // Those created by a Start wait for the next frame. The pass is skipped while nothing has
  // happened that could let a waiting component start (see NoteMayStart).
  // A disabled one is parked: it leaves starts_ until it is enabled (Unpark), so the many
  // components made disabled (the field cells' boxes) are not read by every pass. One enabled
  // during this pass is visited at its creation place, if the pass has not got there yet, just
  // as it would be had it stayed in the list.
  if (!startsPending_) return;
  startsPending_ = false;
  inStartPass_ = true;
  const std::size_t starts = starts_.size();
  const std::uint64_t createdDuringPass = nextComponentOrder_;
  std::uint64_t reached = 0;  // creation order of the last one visited
  bool changed = false;
  auto visit = [&](Component* c) {
    reached = c->order_;
    if (c->started_ || c->parked_ || c->destroyed_) return;
    if (!c->enabled_) {
      c->parked_ = changed = true;
      return;
    }
    if (c->awoken_ && c->object_->activeInHierarchy_) {
      c->started_ = changed = true;
      // From now on in the per-frame lists, in creation order; this frame's Update included.
      InsertInOrder(updates_, c);
      InsertInOrder(fixedUpdates_, c);
      InsertInOrder(lateUpdates_, c);
      c->Start();
    }
  };
  auto visitUnparkedBefore = [&](std::uint64_t limit) {
    for (;;) {
      Component* next = nullptr;
      for (Component* u : unparked_)
        if (u->order_ > reached && u->order_ < limit && (!next || u->order_ < next->order_)) next = u;
      if (!next) return;
      visit(next);
    }
  };
  for (std::size_t i = 0; i < starts; ++i) {
    Component* c = starts_[i];
    if (!unparked_.empty()) visitUnparkedBefore(c->order_);
    visit(c);
  }
  if (!unparked_.empty()) visitUnparkedBefore(createdDuringPass);
  inStartPass_ = false;
  if (changed) std::erase_if(starts_, [](Component* c) { return c->started_ || c->parked_; });
  // Enabled during the pass and not started by it (passed already, or not able to): waiting.
  auto unparked = std::move(unparked_);
  unparked_.clear();
  for (Component* c : unparked)
    if (!c->started_ && !c->parked_) Unpark(*c);
}

void World::RunUpdates() {
  StartComponents();
  RunPhase<&Component::Update, Component::kNoUpdate>(updates_);
}

void World::RunLateUpdates() { RunPhase<&Component::LateUpdate, Component::kNoLateUpdate>(lateUpdates_); }

void World::Tick(float realDeltaTime) {
  if (shutDown_) return;
  realDeltaTime = std::max(0.f, realDeltaTime);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDeltaTime;
  time_.unscaledTime += realDeltaTime;
  time_.deltaTime = std::min(realDeltaTime, Time::kMaximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  SyncClock();

  // 1. fixed steps
  constexpr double kEps = 1e-7;
  while (time_.fixedTime + Time::kFixedDeltaTime <= time_.time + kEps) RunFixedStep();
  SyncClock();
  // 2. input
  RunHooks(Phase::Input, time_.deltaTime);
  // 3. starts and updates
  RunUpdates();
  // 4. frame, seconds and condition waits
  scheduler_.RunFrameWaits();
  // 5. tweens, late updates
  tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  RunLateUpdates();
  // 6. drawing
  RunHooks(Phase::Draw, time_.deltaTime);
  // 7. end of frame
  scheduler_.RunEndOfFrameWaits();
  RunHooks(Phase::EndOfFrame, time_.deltaTime);
  for (std::size_t i = 0; i < delayed_.size();) {
    if (delayed_[i].at <= time_.time + kEps) {
      auto r = delayed_[i].obj;
      delayed_.erase(delayed_.begin() + long(i));
      if (r) Destroy(*r);
    } else {
      ++i;
    }
  }
  FlushDestroyed();
  ApplySceneLoads();
}

void World::SendApplicationPause(bool paused) {
  for (Object* o : Roots()) o->BroadcastPause(paused);
}

void World::SendApplicationFocus(bool focused) {
  for (Object* o : Roots()) o->BroadcastFocus(focused);
}

void World::Shutdown() {
  if (shutDown_) return;
  for (auto& o : objects_)
    if (!o->destroyed_ && !o->parent()) Destroy(*o);
  FlushDestroyed();
  shutDown_ = true;
}

}  // namespace eng
