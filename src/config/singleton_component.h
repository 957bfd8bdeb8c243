#pragma once
// SingletonComponent<T>: the base of the long-lived service components (back-end client,
// analytics facade, dispatcher, configuration manager, ad facade). Instance() finds the one T
// in the world the services run in, or creates it on an object named after the type that
// survives scene changes. A second T placed in a scene removes itself at creation.
//
// T names itself for the log lines and its object:
//   class ZendraPlatform : public SingletonComponent<ZendraPlatform> {
//    public: static constexpr std::string_view kSingletonName = "ZendraPlatform"; ...
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace cub {

/// The world whose objects the singletons live on; the app binds its world at start, tests
/// bind theirs. Main thread only.
class SingletonWorld {
 public:
  static void Bind(eng::World* world);
  static eng::World* Get();
};

template <class T>
class SingletonComponent : public eng::Component {
 public:
  /// The single T, created when missing; null (with a warning and an error line) when no world
  /// is bound to create it in.
  static T* Instance() {
    if (T* t = instance_.get()) return t;
    eng::World* world = SingletonWorld::Get();
    if (world) {
      if (T* found = world->FindObjectOfType<T>()) {
        instance_ = found->template ref<T>();
        return found;
      }
      eng::Log::Debug("Create singleton object: {}", T::kSingletonName);
      eng::Object& o = world->CreateObject(std::string(T::kSingletonName));
      world->DontDestroyOnLoad(o);
      o.AddComponent<T>();
      if (T* t = instance_.get()) return t;
    }
    eng::Log::Warning("Can't find singleton object: {}", T::kSingletonName);
    eng::Log::Error("Can't create singleton object: {}", T::kSingletonName);
    return nullptr;
  }
  /// Whether a T exists.
  static bool IsInstantiated() { return instance_.get() != nullptr; }

  /// Takes the instance slot (or removes this duplicate), then runs AwakeValidly.
  void Awake() final {
    if (!instance_) {
      instance_ = ref<T>();
      isInstance_ = true;
      if (!object().parent()) world().DontDestroyOnLoad(object());
    } else if (instance_.get() != this) {
      world().Destroy(*this);  // the object stays; only the duplicate component goes
      return;
    }
    AwakeValidly();
  }

 protected:
  /// The component's own start-up, run once on the instance.
  virtual void AwakeValidly() {}
  /// True for the instance (also while it is being destroyed), false for a removed duplicate.
  bool isSingletonInstance() const { return isInstance_; }

 private:
  static inline eng::Ref<T> instance_;
  bool isInstance_ = false;
};

}  // namespace cub
