/*
 * Builds widget objects by creating an object, giving it a rectangle and adding its components.
 * MakeImage and MakeText start from MakeRect, and MakeButton combines those two. The returned
 * references let the caller go on to adjust the component, for instance with Place.
 */
#include "platform/render/ui_factory.h"

#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"

namespace eng::ui {

Canvas& MakeCanvas(World& w, std::string name, Vec2 referenceResolution, RenderMode mode) {
  Object& o = w.CreateObject(std::move(name));
  o.SetLayer(layers::kUI);
  RectOf(o);
  auto& c = o.AddComponent<Canvas>();
  c.renderMode = mode;
  c.referenceResolution = referenceResolution;
  // Comes after the mode and reference resolution are set, so that the fit can use them.
  c.FitToScreen();
  return c;
}

Object& MakeRect(Object& parent, std::string name, Vec2 size) {
  Object& o = parent.world().CreateObject(std::move(name), &parent);
  // Takes the parent's layer, so a camera mask treats the new widget like its parent.
  o.SetLayer(parent.layer());
  RectOf(o).SetSizeDelta(size);
  return o;
}

Image& MakeImage(Object& parent, std::string name, PictureRef picture, Color color) {
  Object& o = MakeRect(parent, std::move(name));
  auto& img = o.AddComponent<Image>();
  img.sprite = std::move(picture);
  img.color = color;
  // Without a picture the rectangle keeps MakeRect's default 100 by 100.
  if (img.sprite) img.SetNativeSize();
  return img;
}

Text& MakeText(Object& parent, std::string name, std::string text, int fontSize, Color color, Vec2 size) {
  Object& o = MakeRect(parent, std::move(name), size);
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = TextAnchor::MiddleCenter;
  return t;
}

Button& MakeButton(Object& parent, std::string name, PictureRef picture, std::string label, int fontSize) {
  Image& img = MakeImage(parent, std::move(name), std::move(picture));
  // The button shares the image's object, so UiEventSystem::ButtonFor finds it at once from the
  // image, and by climbing one parent from the label.
  auto& b = img.object().AddComponent<Button>();
  b.targetGraphic = img.ref<Graphic>();
  if (!label.empty()) {
    Text& t = MakeText(img.object(), "Text", std::move(label), fontSize);
    t.fontStyle = FontStyle::Bold;
    RectOf(t.object()).Stretch();
  }
  return b;
}

void Place(Component& c, Vec2 anchor, Vec2 offset, Vec2 size) {
  auto& rt = RectOf(c.object());
  rt.SetAnchors(anchor, anchor);
  // The pivot equals the anchor, so anchor {1, 1} with offset {-10, -10} holds the rectangle's own
  // corner at that offset from the parent's matching corner.
  rt.SetPivot(anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(offset);
}

}  // namespace eng::ui
