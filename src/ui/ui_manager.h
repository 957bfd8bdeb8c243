#pragma once
// The panel manager: builds a panel from its template the first time its tag is opened, puts it
// under its canvas (found in the scene, or made from "Prefabs/Canvas/<name>"), keeps it for
// reuse, shows and hides it, and throws every panel away before a scene change.
//
//   UiManager::Install(world);                 // once, by the app (or a test)
//   eng::Object* win = UiManager::Instance().OpenUi(UiTag::MenuWin);
//   UiManager::Instance().CloseUi(UiTag::MenuWin);
//
// One manager per process at a time; Dispose() destroys the panels and the manager, and the next
// Instance() builds a new one (loading the table again). A scene change disposes it as well (unless
// the new scene opened a panel while it was built), so a new scene never sees the old scene's
// panels.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "platform/core/registry.h"
#include "ui/ui_tag.h"

namespace eng {
class Object;
class Transform;
class World;
}  // namespace eng

namespace cub {

class UiManager {
 public:
  /// Asset folder of the canvas templates.
  static constexpr std::string_view CanvasPathBase = "Prefabs/Canvas/";

  /// The manager; made (with the table loaded) when there is none.
  static UiManager& Instance();
  /// The manager if one exists, else null (nothing is made).
  static UiManager* Existing();
  /// The world panels are built in, and its scene changes dispose the manager. Once per world.
  static void Install(eng::World& world);
  /// Forgets the manager and the world, as at process start (tests).
  static void Reset();

  virtual ~UiManager() = default;

  /// The template registered at the path, or null.
  virtual const eng::Templates::Builder* ResourcesLoad(std::string_view path);
  /// The canvas for a canvas path: the scene's object by that name or path, else a copy of its
  /// template. Null (with an error line) when neither exists.
  eng::Transform* GetCanvas(const std::string& path);
  /// A new copy of the tag's template under its canvas, named exactly like the template.
  virtual eng::Object* InstanceUiObject(UiTag tag);

  /// The tag's panel, made on first open and reactivated when closed. Null (with a log line) for
  /// a tag without a row or a template.
  eng::Object* OpenUi(UiTag tag);
  /// Deactivates the tag's panel and returns it; null when there is none.
  eng::Object* CloseUi(UiTag tag);
  /// The tag's panel, or null.
  eng::Object* GetUi(UiTag tag) const;
  /// Destroys the tag's panel and forgets it.
  void DeleteUi(UiTag tag);

  /// Deferred panel actions, run one at a time in the order they came.
  void Enqueue(std::function<void()> callback);
  void Dequeue();
  std::size_t QueueCount() const { return _queue.size(); }

  /// Destroys every panel and discards the manager.
  void Dispose();

 protected:
  UiManager() = default;

 private:
  std::map<std::string, eng::Ref<eng::Object>, std::less<>> _canvas;
  std::map<UiTag, eng::Ref<eng::Object>> Unique;
  std::deque<std::function<void()>> _queue;
};

}  // namespace cub
