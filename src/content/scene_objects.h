#pragma once
// Small builders the scene and template code shares: a named child at a local place, a picture
// from the generated library, an image widget showing a picture.
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/render/picture.h"

namespace eng {
class Image;
class Object;
class World;
}  // namespace eng

namespace cub {

/// The generated picture of that name, or null when the world has no such picture (bare tests).
eng::PictureRef ScenePicture(eng::World& w, std::string_view name);
/// A new object below parent (a root when null) at a local position.
eng::Object& SceneChild(eng::World& w, std::string name, eng::Object* parent, eng::Vec3 local = {});
/// An image widget of `size` canvas units on o that takes no taps.
eng::Image& ImageOn(eng::Object& o, eng::PictureRef pic, eng::Vec2 size);

}  // namespace cub
