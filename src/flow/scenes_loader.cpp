/*
 * Changes scenes while a material value, "_Step", runs from 14 down to 0 and back. OpenScene
 * either loads the scene directly or starts the PreparedSwitch coroutine, depending on whether the
 * request matches the scene already held. Both paths run through MaskAnimation, whose end callback
 * carries the switch forward, and both end in SwitchPrepareScene, which holds the opposite scene.
 * Callbacks keep a Ref to the loader and check it, because the loader may be gone when they run.
 */
#include "flow/scenes_loader.h"

#include <algorithm>

#include "flow/clocks/clock_manager.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/material.h"

namespace cub {
namespace {

// A function-local static is built on first use, so it is ready whichever static initialiser asks
// for it first.
eng::Ref<ScenesLoader>& LiveLoader() {
  static eng::Ref<ScenesLoader> live;
  return live;
}
const eng::ResetOnNewProcess kReset{"ScenesLoader", [] { ScenesLoader::ResetStatics(); }};

constexpr const char* kMapScene = "map";
constexpr const char* kGameScene = "game";

}  // namespace

int ScenesLoader::Step() {
  static const int id = eng::Material::PropertyToID("_Step");
  return id;
}

void ScenesLoader::ResetStatics() { LiveLoader().reset(); }

ScenesLoader* ScenesLoader::Live() { return LiveLoader().get(); }

ScenesLoader& ScenesLoader::Instance(eng::World& world) {
  // A loader that belongs to another world is not reused: its LoadScene calls would go to that
  // world.
  if (ScenesLoader* live = Live(); live && &live->world() == &world) return *live;
  if (eng::Templates::Find(kTemplate)) {
    if (eng::Object* o = world.Instantiate(kTemplate))
      if (auto* loader = o->GetComponent<ScenesLoader>()) return *loader;
  }
  eng::Log::Warning("ScenesLoader: no \"{}\" template; switching scenes without a mask", kTemplate);
  eng::Object& o = world.CreateObject("ScenesLoader");
  return o.AddComponent<ScenesLoader>();
}

void ScenesLoader::Awake() {
  LiveLoader() = ref<ScenesLoader>();
  world().DontDestroyOnLoad(object());
  SetMask(DisplayMask);
}

void ScenesLoader::OnDestroy() {
  // A later loader may have registered itself in Awake since; its entry must survive this one's
  // end.
  if (LiveLoader().get() == this) LiveLoader().reset();
  if (_c) _c->DeleteClock();
}

void ScenesLoader::SetMask(float value) {
  if (maskMaterial) maskMaterial->SetFloat(Step(), value);
}

float ScenesLoader::MaskValue() const { return maskMaterial ? maskMaterial->GetFloat(Step(), DisplayMask) : DisplayMask; }

void ScenesLoader::OpenScene(const std::string& sceneName) {
  if (_loading) return;
  if (sceneName.empty()) {
    eng::Log::Warning("ScenesLoader: no scene named to open");
    return;
  }
  _loading = true;
  // The held name is empty until AsyncLoadMap has run, so the first request goes this way.
  if (sceneName != _prepareSceneName) {
    auto self = ref<ScenesLoader>();
    MaskAnimation(DisplayMask, HideMask, [self, sceneName] {
      ScenesLoader* l = self.get();
      if (!l) return;
      // A held load would otherwise block this one; released, it is superseded by it.
      if (l->_scene) l->_scene->allowSceneActivation = true;
      l->_scene.reset();
      // Names other than "map" and "game" start no new hold, so a stale name here would later
      // choose the prepared path with no load to release.
      l->_prepareSceneName.clear();
      l->world().LoadScene(sceneName);
      l->MaskAnimation(HideMask, DisplayMask, [self, sceneName] {
        if (ScenesLoader* l2 = self.get()) {
          l2->SwitchPrepareScene(sceneName);
          l2->_loading = false;
        }
      });
    });
    return;
  }
  StartSequence(PreparedSwitch());
}

eng::Co ScenesLoader::PreparedSwitch() {
  // Cleared before the animation starts; a true left from the previous switch would end the wait
  // below at once.
  covered_ = false;
  auto self = ref<ScenesLoader>();
  MaskAnimation(DisplayMask, HideMask, [self] { if (auto* l = self.get()) l->covered_ = true; });
  auto covered = eng::Until([self] { return !self || self->covered_; });
  co_await covered;
  if (_scene) {
    _scene->allowSceneActivation = true;
    std::shared_ptr<eng::SceneLoad> load = _scene;
    auto active = eng::Until([load] { return load->isDone; });
    co_await active;
  }
  _scene.reset();
  // Copied for the callback, since SwitchPrepareScene replaces the member: once "game" is shown,
  // it becomes "map".
  const std::string shown = _prepareSceneName;
  MaskAnimation(HideMask, DisplayMask, [self, shown] { if (auto* l = self.get()) l->SwitchPrepareScene(shown); });
  _loading = false;
}

void ScenesLoader::SwitchPrepareScene(const std::string& loadName) {
  if (loadName == kMapScene) AsyncLoadMap(kGameScene);
  else if (loadName == kGameScene) AsyncLoadMap(kMapScene);
}

void ScenesLoader::AsyncLoadMap(const std::string& sceneName) {
  _scene = world().LoadSceneAsync(sceneName, false);
  _prepareSceneName = sceneName;
}

void ScenesLoader::MaskAnimation(float start, float target, std::function<void()> endCallback) {
  SetMask(start);
  // Only one clock may drive the mask, or two animations would both write "_Step".
  if (_c) _c->DeleteClock();
  auto self = ref<ScenesLoader>();
  _c = ClockManager::Instance().CreateContinueClock(
      duringTime,
      [self, start, target] {
        ScenesLoader* l = self.get();
        if (!l || !l->_c) return;
        // Closing from 14 to 0 over 0.5 s without a curve, 0.25 s gives t = 0.5 and a value of 7.
        // A duration of zero counts as finished, which avoids the division.
        const float t = l->duringTime > 0 ? l->_c->GetRealTime() / l->duringTime : 1;
        const float eased = l->curve.empty() ? t : l->curve.Evaluate(t);
        l->SetMask(start + (target - start) * std::clamp(eased, 0.f, 1.f));
      },
      ClockTarget(*this));
  _c->AddMethod2OnComplete([self, target, endCallback] {
    if (ScenesLoader* l = self.get()) l->SetMask(target);
    if (endCallback) endCallback();
  });
}

}  // namespace cub
