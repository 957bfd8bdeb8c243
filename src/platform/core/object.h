#pragma once
// A scene object: name, tag, layer, active flag, transform in a hierarchy, and components.
// Objects are owned by their World; code holds them through Ref<Object> (or a plain pointer only
// within one call).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/check.h"
#include "platform/core/component.h"
#include "platform/core/pool.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace eng {

class World;

class Object : public Destroyable, public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  /// A layer outside 0..31 is a programmer error; release builds put the object on layer 0.
  void SetLayer(int layer, std::source_location at = std::source_location::current()) {
    if (layer < 0 || layer >= 32) [[unlikely]] {
      Checks::Failed(fmt::format("SetLayer({}): layers are 0..31", layer), at);
      layer = 0;
    }
    layer_ = layer;
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates this object and so its subtree; sends OnEnable/OnDisable.
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  /// The parent object, or null for a root.
  Object* parent() const;

  bool IsDestroyed() const override { return destroyed_; }
  Ref<Object> ref() { return Ref<Object>(weak_from_this(), this); }

  /// Adds a component; Awake and OnEnable run at once, or when the template being built is done.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<A>(args)...);
    T& r = *c;
    Attach(std::move(c));
    return r;
  }
  /// The first live component that is a T, or null. Answers are remembered per type until the
  /// object's components change (one is added or destroyed), so a repeated look-up is a short
  /// scan of pointers instead of a dynamic_cast per component.
  template <class T> T* GetComponent() const { return static_cast<T*>(LookUp<T>().found); }
  /// Every live component that is a T, in order. Uses the remembered answer: an object without
  /// a T, or with exactly one, costs no dynamic_cast.
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    Lookup& l = LookUp<T>();
    if (!l.found) return out;
    if (l.others == Others::Unknown) {
      l.others = Others::None;
      bool first = true;
      for (auto& c : components_)
        if (!c->IsDestroyed() && CastTo<T>(c.get())) {
          if (!first) { l.others = Others::Some; break; }
          first = false;
        }
    }
    if (l.others == Others::None) {
      out.push_back(static_cast<T*>(l.found));
      return out;
    }
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = CastTo<T>(c.get())) out.push_back(t);
    return out;
  }
  /// First T on this object or below it, depth first; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (auto* t = c->object().template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or above it.
  template <class T> T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  /// Moves (process-wide, every world) whenever any object's parent or set of live components
  /// changes, so what is derived from the hierarchy can be remembered under it.
  static std::uint64_t structureVersion() { return structureVersion_.load(std::memory_order_relaxed); }
  static void NoteStructureChange() { structureVersion_.fetch_add(1, std::memory_order_relaxed); }

  /// Sends OnApplicationPause / OnApplicationFocus to the active components below.
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : transform_.children()) c->object().template CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::shared_ptr<Component> c);
  /// Drops the remembered look-ups (the components or their destroyed flags changed).
  void ForgetLookups() const;
  void OnParentChanged();
  /// Recomputes activeInHierarchy for this subtree and sends enable/disable notifications.
  void RefreshActive();
  void MarkDestroyed();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  bool survivesSceneLoad_ = false;
  bool freeing_ = false;  // the world frees it at the end of this removal round
  std::uint64_t serial_ = 0;  // creation order, for stable look-ups
  Transform transform_;
  std::vector<std::shared_ptr<Component>> components_;
  // Whether components after the first T are Ts too; found out on the first GetComponents.
  enum class Others : std::uint8_t { Unknown, None, Some };
  struct Lookup {
    const std::type_info* type;
    void* found;  // a T* for that type, or null
    Others others;
  };
  /// c as a T, or null: dynamic_cast, without its cost where the answer is known. Whether a
  /// component is a T depends on its class alone, so the classes found not to be Ts are noted
  /// (per thread) and not cast again, and a component whose class is T itself needs no search.
  template <class T> static T* CastTo(Component* c) {
    const std::type_info* type = &typeid(*c);
    if constexpr (requires(Component* p) { static_cast<T*>(p); })
      if (type == &typeid(T)) return static_cast<T*>(c);
    thread_local std::vector<const std::type_info*> notT;
    for (const std::type_info* n : notT)
      if (n == type) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t) notT.push_back(type);
    return t;
  }
  /// The remembered answer for T, looked up (first match, by dynamic_cast) when there is none.
  template <class T> Lookup& LookUp() const {
    const std::type_info* type = &typeid(T);
    for (std::size_t i = 0; i < lookupsUsed_; ++i)
      if (lookups_[i].type == type) return lookups_[i];
    for (Lookup& l : moreLookups_)
      if (l.type == type) return l;
    T* found = nullptr;
    for (auto& c : components_)
      if (!c->IsDestroyed())
        if (auto* t = CastTo<T>(c.get())) {
          found = t;
          break;
        }
    // Reading the list while looking up never adds to it, so the reference stays valid until
    // the components change.
    if (lookupsUsed_ < lookups_.size()) return lookups_[lookupsUsed_++] = Lookup{type, found, Others::Unknown};
    return moreLookups_.emplace_back(Lookup{type, found, Others::Unknown});
  }
  // The remembered answers: the first few in the object itself (a copy of a template is asked
  // for two or three types right after it is made, which then costs no allocation), the rest
  // beside it.
  mutable std::array<Lookup, 4> lookups_{};
  mutable std::uint8_t lookupsUsed_ = 0;
  mutable std::vector<Lookup> moreLookups_;
  static inline std::atomic<std::uint64_t> structureVersion_{1};
};

}  // namespace eng
