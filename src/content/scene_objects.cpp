/*
 * Shared steps for building scene objects: finding a picture, making a placed child and putting an
 * image on an existing object. ScenePicture may return null, and ImageOn stores that unchanged.
 */
#include "content/scene_objects.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"

namespace cub {

eng::PictureRef ScenePicture(eng::World& w, std::string_view name) {
  auto* lib = eng::PictureLibrary::Of(w);
  return lib && lib->Contains(name) ? lib->Find(name) : nullptr;
}

eng::Object& SceneChild(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 local) {
  eng::Object& o = w.CreateObject(std::move(name), parent);
  // Local to the parent, so moving the parent carries the child along.
  o.transform().SetLocalPosition(local);
  return o;
}

eng::Image& ImageOn(eng::Object& o, eng::PictureRef pic, eng::Vec2 size) {
  eng::RectOf(o).SetSizeDelta(size);
  auto& img = o.AddComponent<eng::Image>();
  img.sprite = std::move(pic);
  img.raycastTarget = false;
  return img;
}

}  // namespace cub
