/*
 * Keeps at most one panel per tag, by references that turn null when the object dies. OpenUi
 * reuses a live panel or has InstanceUiObject build one, which needs an installed world, a table
 * row, a template and a canvas, in that order. Install must therefore come before the first
 * OpenUi. The manager and the world pointer are process-wide statics, shared by the calls here and
 * the scene-change handler.
 */
#include "ui/ui_manager.h"

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "ui/ui_config.h"

namespace cub {
namespace {

std::unique_ptr<UiManager>& Slot() {
  static std::unique_ptr<UiManager> manager;
  return manager;
}
eng::World*& Home() {
  static eng::World* world = nullptr;
  return world;
}

const eng::ResetOnNewProcess kReset{"UiManager", [] { UiManager::Reset(); }};

// A copy of a template, named like the template's own root (no copy suffix), placed in its
// parent as the template places it (at the parent's origin), not at the world's origin.
eng::Object* Copy(eng::World& w, std::string_view path, eng::Object* parent) {
  eng::Object* o = w.Instantiate(path, {}, 0, parent);
  if (!o) return nullptr;
  o->transform().SetLocalPosition({});
  o->transform().SetLocalRotation(0);
  std::string name = o->name();
  // GetCanvas looks a fresh canvas up by its plain name, so a suffix left on would make that
  // search miss.
  if (name.ends_with(eng::World::kCloneSuffix)) name.resize(name.size() - eng::World::kCloneSuffix.size());
  o->SetName(std::move(name));
  return o;
}

}  // namespace

UiManager& UiManager::Instance() {
  if (!Slot()) {
    // The constructor is protected, out of make_unique's reach, hence the plain new.
    Slot().reset(new UiManager());
    UiConfig::LoadConfig();
  }
  return *Slot();
}

UiManager* UiManager::Existing() { return Slot().get(); }

void UiManager::Install(eng::World& world) {
  Home() = &world;
  // Panels live under the old scene's canvases and die with it; the manager goes with them.
  // Panels the new scene opened while it was being built are kept (with their manager).
  world.activeSceneChanged.Subscribe([&world](const std::string&, const std::string&) {
    // The subscription outlasts a Reset or an Install of another world; this keeps an old world's
    // handler off the current manager.
    if (Home() != &world) return;
    UiManager* m = Existing();
    if (!m) return;
    std::erase_if(m->Unique, [](const auto& entry) { return !entry.second; });
    std::erase_if(m->_canvas, [](const auto& entry) { return !entry.second; });
    // One live panel is enough to keep the manager and its queued callbacks; with none left, the
    // queue is dropped too.
    if (m->Unique.empty()) m->Dispose();
  });
}

// Unlike Dispose, this destroys no panel objects; only the references to them go.
void UiManager::Reset() {
  Slot().reset();
  Home() = nullptr;
}

const eng::Templates::Builder* UiManager::ResourcesLoad(std::string_view path) { return eng::Templates::Find(path); }

eng::Transform* UiManager::GetCanvas(const std::string& path) {
  eng::World* w = Home();
  if (!w) return nullptr;
  eng::Object* found = w->Find(path);
  // An existing entry is left untouched by try_emplace, so a live cached canvas wins over `found`.
  // A new entry without an object, or one whose canvas died, goes on to the lookup below.
  auto [it, added] = _canvas.try_emplace(path, found ? found->ref() : eng::Ref<eng::Object>());
  if (!it->second) {
    if (!found) {
      // Only the first segment names the template: "CanvasMenu/Top" is built from
      // "Prefabs/Canvas/CanvasMenu", then the full path is searched again. Without a slash, the
      // whole path is the segment.
      const std::string segment = path.substr(0, path.find('/'));
      const std::string templatePath = std::string(CanvasPathBase) + segment;
      if (ResourcesLoad(templatePath)) Copy(*w, templatePath, nullptr);
    }
    eng::Object* fresh = w->Find(path);
    it->second = fresh ? fresh->ref() : eng::Ref<eng::Object>();
  }
  if (eng::Object* canvas = it->second.get()) return &canvas->transform();
  eng::Log::Error("UiManager: no canvas {} in the scene and no template {}{}", path, CanvasPathBase,
                  path.substr(0, path.find('/')));
  return nullptr;
}

eng::Object* UiManager::InstanceUiObject(UiTag tag) {
  eng::World* w = Home();
  if (!w) {
    eng::Log::Error("UiManager: cannot open {}: no world installed", ToString(tag));
    return nullptr;
  }
  const std::optional<UiParam> param = UiConfig::GetData(tag);
  if (!param) {
    eng::Log::Error("UiManager: no panel for tag {}", ToString(tag));
    return nullptr;
  }
  // Checked before GetCanvas, so a missing panel template does not leave a newly built canvas
  // behind.
  if (!ResourcesLoad(param->TemplatePath)) {
    eng::Log::Error("UiManager: no panel template {} for tag {}", param->TemplatePath, ToString(tag));
    return nullptr;
  }
  eng::Transform* canvas = GetCanvas(param->CanvasPath);
  if (!canvas) return nullptr;
  return Copy(*w, param->TemplatePath, &canvas->object());
}

eng::Object* UiManager::OpenUi(UiTag tag) {
  auto it = Unique.find(tag);
  if (it == Unique.end() || !it->second) {
    // A panel recorded but gone died with its scene without a Dispose: build it again.
    eng::Object* panel = InstanceUiObject(tag);
    if (!panel) return nullptr;
    Unique[tag] = panel->ref();
    return panel;
  }
  eng::Object* panel = it->second.get();
  // Activation is what starts a UiBase panel's opening, so a panel already open is returned as it
  // stands.
  if (!panel->activeSelf()) panel->SetActive(true);
  return panel;
}

eng::Object* UiManager::CloseUi(UiTag tag) {
  eng::Object* panel = GetUi(tag);
  if (panel) panel->SetActive(false);
  return panel;
}

eng::Object* UiManager::GetUi(UiTag tag) const {
  auto it = Unique.find(tag);
  return it == Unique.end() ? nullptr : it->second.get();
}

void UiManager::DeleteUi(UiTag tag) {
  auto it = Unique.find(tag);
  if (it == Unique.end()) return;
  if (eng::Object* panel = it->second.get()) panel->world().Destroy(*panel);
  Unique.erase(it);
}

void UiManager::Enqueue(std::function<void()> callback) { _queue.push_back(std::move(callback)); }

void UiManager::Dequeue() {
  if (_queue.empty()) return;
  // Taken out of the queue before it runs, so the callback may call Enqueue, Dequeue or even
  // Dispose: nothing here touches the manager afterwards.
  auto callback = std::move(_queue.front());
  _queue.pop_front();
  if (callback) callback();
}

void UiManager::Dispose() {
  for (auto& [tag, panel] : Unique)
    if (eng::Object* o = panel.get()) o->world().Destroy(*o);
  Unique.clear();
  // The test keeps a manager that is not the one in the slot from discarding the current one.
  // References got from Instance() are dead after this.
  if (Slot().get() == this) Slot().reset();  // `this` is gone from here on
}

}  // namespace cub
