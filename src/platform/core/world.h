#pragma once
// A world holds the scene objects and runs the tick:
//  1. fixed steps (0.02 s, as many as elapsed game time calls for, at most 1/3 s a frame):
//     per-step updates, the physics hook (simulation and contacts), sequences waiting for a
//     physics step, the after-step hooks (the clock service);
//  2. the input hook;
//  3. starts of new components, then per-frame updates;
//  4. sequences waiting for the next frame, for seconds or for a condition;
//  5. tweens, then late updates;
//  6. the draw hook;
//  7. sequences waiting for the end of the frame, delayed destroys, removal of destroyed
//     objects, a pending scene load.
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"

namespace eng {

class TweenManager;

enum class Phase { PhysicsStep, AfterFixedStep, Input, Draw, EndOfFrame };
inline constexpr std::size_t kPhaseCount = std::size_t(Phase::EndOfFrame) + 1;

/// A background scene load; activation waits until allowSceneActivation is set.
struct SceneLoad {
  std::string name;
  bool allowSceneActivation = true;
  bool isDone = false;
  float progress = 0;  // 0.9 while held back, 1 when done
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects.
  /// A new empty object, active, as a root or below parent.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  /// Builds a registered template; null (with an error line) if the path is unknown. The root's
  /// name gets kCloneSuffix, as the common engines name copies.
  Object* Instantiate(std::string_view templatePath, Vec3 position = {}, float rotation = 0,
                      Object* parent = nullptr);
  /// As above, and prepare sees the copy, placed, before any of its components wakes (Awake,
  /// OnEnable): the copy starts as a template saved with prepare's changes would. A component
  /// disabled there is never enabled, so a collider switched off at once never enters the physics.
  Object* Instantiate(std::string_view templatePath, Vec3 position, float rotation, Object* parent,
                      const std::function<void(Object&)>& prepare);
  static constexpr std::string_view kCloneSuffix = "(Clone)";
  /// Destroys an object and its subtree: they read as gone at once and are removed at the end
  /// of the frame (after a delay in game seconds when one is given).
  void Destroy(Object& o, float delaySeconds = 0);
  void Destroy(Component& c);
  /// The object (a root) survives scene loads.
  void DontDestroyOnLoad(Object& o);

  /// Runs builder with object creation batched: Awake and OnEnable of everything it adds run
  /// after it returns, in creation order (so builders can wire components before Awake).
  template <class F> decltype(auto) Build(F&& builder) {
    BeginBatch();
    struct End { World* w; ~End() { w->EndBatch(); } } end{this};
    return builder();
  }

  // Look-ups (active objects only, in creation order).
  /// By name, or by path from a root when the name has slashes ("CanvasPot/Pot").
  Object* Find(std::string_view nameOrPath) const;
  Object* FindWithTag(std::string_view tag) const;
  std::vector<Object*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if (!o->IsDestroyed() && (includeInactive || o->activeInHierarchy()))
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->IsDestroyed() && (includeInactive || o->activeInHierarchy()))
        for (auto* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  /// Changes whenever an answer of a look-up by tag or by component type may have changed: an
  /// object created, destroyed, (de)activated or retagged, a component attached, enabled,
  /// disabled or destroyed. Worlds never share a (id, lookupVersion) pair, so callers may
  /// remember an answer under it.
  std::uint64_t lookupVersion() const { return lookupVersion_; }
  std::uint64_t id() const { return id_; }
  void NoteLookupChange() { ++lookupVersion_; }
  std::vector<Object*> Roots() const;
  /// Every live object, in creation order.
  std::vector<Object*> AllObjects() const;
  std::size_t ObjectCount() const { return objects_.size(); }

  // Scenes.
  /// Replaces the current scene at the end of this frame; surviving objects stay.
  void LoadScene(std::string name);
  /// Starts a background load; it activates at the end of a later frame once allowed.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string name, bool allowSceneActivation = true);
  const std::string& activeScene() const { return activeScene_; }
  /// After a scene's objects exist and are enabled, before their Start.
  Event<const std::string&> sceneLoaded;
  /// Old scene name, new scene name.
  Event<const std::string&, const std::string&> activeSceneChanged;

  // Time and the tick.
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  TweenManager& tweens() { return *tweens_; }
  /// Advances one frame of realDeltaTime seconds (scaled by the time scale, capped at 1/3 s).
  void Tick(float realDeltaTime);
  /// Adds a hook called at a point of the tick with the step's delta time; lower order first.
  void AddHook(Phase phase, std::function<void(float)> fn, int order = 0);
  /// Sends application pause and focus notifications to every active component.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  /// Leaving the application: OnDisable and OnDestroy everywhere, surviving objects included.
  void Shutdown();

  // Services: long-lived systems (physics, renderer, audio) attach themselves by type.
  template <class T> T* Service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T> T& SetService(std::shared_ptr<T> s) {
    T& r = *s;
    services_[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(s));
    return r;
  }

 private:
  friend class Object;
  friend class Component;
  void BeginBatch();
  void EndBatch();
  void Register(Object& o);
  void OnComponentAttached(Component& c);
  /// Keeps the tag index (objects by tag, creation order) in step with a retagged object.
  void OnTagChanged(Object& o, const std::string& old);
  static constexpr std::string_view kUntagged = "Untagged";
  void AwakeAndEnable(Component& c);
  void QueueRemoval(Object& o);
  void FlushDestroyed();
  void ApplySceneLoads();
  void ReplaceScene(const std::string& name);
  void RunHooks(Phase p, float dt);
  void RunFixedStep();
  void RunUpdates();
  void RunLateUpdates();
  /// Calls fn on the components of list (started ones) that are active and enabled, then drops
  /// those whose fn turned out to be the empty default.
  template <void (Component::*fn)(), std::uint8_t bit> static void RunPhase(std::vector<Component*>& list);
  /// Runs Start on the components that may start now and puts them into the per-frame lists.
  void StartComponents();
  static void InsertInOrder(std::vector<Component*>& list, Component* c);
  /// A component parked by a start pass was enabled: it waits to start again.
  void Unpark(Component& c);
  /// Something happened that may let a component that has not started start (it was attached,
  /// awoken, enabled, or its object activated): the next start pass looks at the waiting ones.
  void NoteMayStart() { startsPending_ = true; }
  /// Drops gone (the components marked removing_, each once) from components_ and every phase
  /// list; gone is sorted here.
  void ForgetRemovedComponents(std::vector<Component*>& gone);
  void UnlinkFreedObjects(const std::vector<Object*>& dead);
  void SyncClock();

  Time time_;
  Scheduler scheduler_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::shared_ptr<Object>> objects_;
  std::vector<Component*> components_;  // creation order; pruned at the end of the frame
  // Subsets of components_ in the same order: those not started yet, and the started ones
  // whose per-frame callback may be overridden (a default, once called, takes its component
  // out). A component joins the per-frame lists when it starts, at its place in creation order.
  std::vector<Component*> starts_, updates_, fixedUpdates_, lateUpdates_;
  std::uint64_t nextComponentOrder_ = 1;
  bool startsPending_ = false;
  bool inStartPass_ = false;
  std::vector<Component*> unparked_;  // enabled during the start pass running now
  std::vector<std::vector<Component*>> batches_, spareBatches_;
  // Objects by tag (all but "Untagged", which is found by a scan), in creation order; an
  // object leaves its list when it is freed.
  std::map<std::string, std::vector<Object*>, std::less<>> tagged_;
  /// The list of a tag, made when first asked for; the last one asked is remembered (copies of
  /// a template come in runs, each tagged alike). Entries of tagged_ are never erased.
  std::vector<Object*>& TagList(const std::string& tag);
  decltype(tagged_)::iterator lastTag_ = tagged_.end();
  std::vector<Ref<Object>> removals_;
  std::vector<std::weak_ptr<Component>> componentRemovals_;
  struct DelayedDestroy { Ref<Object> obj; double at; };
  std::vector<DelayedDestroy> delayed_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::vector<std::uint64_t> loadFrames_;
  std::string activeScene_;
  std::uint64_t nextSerial_ = 1;
  const std::uint64_t id_;
  std::uint64_t lookupVersion_ = 0;
  struct Hook { int order; std::uint64_t seq; std::function<void(float)> fn; };
  std::array<std::vector<Hook>, kPhaseCount> hooks_;  // by phase, in calling order
  std::uint64_t hookSeq_ = 0;
  std::map<std::type_index, std::shared_ptr<void>> services_;
  bool shutDown_ = false;
};

}  // namespace eng
