#pragma once
// Helpers that make the usual widget objects in one call, for scene and template builders:
//   auto& canvas = eng::ui::MakeCanvas(world, "CanvasMenu", {1080, 1920});
//   auto& title = eng::ui::MakeText(canvas.object(), "Title", "Level 3", 64);
//   eng::ui::Place(title, {0.5f, 1}, {0, -120}, {800, 100});
//   auto& play = eng::ui::MakeButton(canvas.object(), "Play", lib.Find("button_green"), "Play");
//   play.onClick.Subscribe([] { ... });
#include <string>

#include "platform/core/math.h"
#include "platform/render/canvas.h"
#include "platform/render/picture.h"

namespace eng {

class Button;
class Image;
class Object;
class Text;
class World;

namespace ui {

/// A root canvas object (with its RectTransform); screen space unless a world-space mode is
/// given. A reference resolution of (0, 0) keeps one canvas unit per screen pixel.
Canvas& MakeCanvas(World& w, std::string name, Vec2 referenceResolution = {0, 0},
                   RenderMode mode = RenderMode::ScreenSpaceOverlay);
/// An empty rectangle object below parent.
Object& MakeRect(Object& parent, std::string name, Vec2 size = {100, 100});
/// An image (native size when a picture is given).
Image& MakeImage(Object& parent, std::string name, PictureRef picture, Color color = Color::White());
/// A text filling a rectangle of the given size, centred.
Text& MakeText(Object& parent, std::string name, std::string text, int fontSize, Color color = Color::White(),
               Vec2 size = {300, 60});
/// A button with an image of the picture and, when label is not empty, a centred text child.
Button& MakeButton(Object& parent, std::string name, PictureRef picture, std::string label = {}, int fontSize = 32);
/// Anchors a component's rectangle at one point of its parent (anchor = pivot), with an offset
/// and a size.
void Place(Component& c, Vec2 anchor, Vec2 offset, Vec2 size);

}  // namespace ui
}  // namespace eng
