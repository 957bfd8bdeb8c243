#pragma once
// A component that exists once per process, made on first use: Instance(world) creates an
// object named after the type ("cub::LevelExtraData"), adds the component, keeps it across
// scene changes under the root object "MonoSington", and calls Init() once. Dispose() forgets
// the instance and destroys its object; the next Instance() makes a new one.
//
//   class LevelExtraData : public MonoSington<LevelExtraData> { void Init() override; ... };
//   LevelExtraData::Instance(world()).GetData(3);
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace cub {

/// The readable full name of a type ("cub::LevelExtraData").
template <class T>
std::string FullTypeName() {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}

/// Name of the root object every MonoSington lives under.
inline constexpr const char* kMonoSingtonRoot = "MonoSington";

template <class T>
class MonoSington : public eng::Component {
 public:
  /// The live instance, created in `world` when there is none.
  static T& Instance(eng::World& world) {
    if (T* live = Existing()) return *live;
    eng::Object& o = world.CreateObject(FullTypeName<T>());
    T& t = o.AddComponent<T>();
    Slot() = t.template ref<T>();
    world.DontDestroyOnLoad(o);
    t.Init();
    eng::Object* root = world.Find(kMonoSingtonRoot);
    if (!root || root->parent()) {
      root = &world.CreateObject(kMonoSingtonRoot);
      world.DontDestroyOnLoad(*root);
    }
    o.transform().SetParent(&root->transform(), false);
    return t;
  }
  /// The live instance, or null (nothing is created).
  static T* Existing() { return Slot().get(); }

  /// Called once, right after the instance is created.
  virtual void Init() {}
  /// Forgets the instance and destroys its object.
  virtual void Dispose() {
    if (Slot().get() == this) Slot().reset();
    world().Destroy(object());
  }

 private:
  static eng::Ref<T>& Slot() {
    static eng::Ref<T> instance;
    return instance;
  }
};

}  // namespace cub
