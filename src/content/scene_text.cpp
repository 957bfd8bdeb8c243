/*
 * Puts a bold, translated text on an existing object, sizing its rect first.
 */
#include "content/scene_text.h"

#include "platform/core/object.h"
#include "platform/render/rect_transform.h"
#include "ui/lang_text.h"

namespace cub {

eng::Text& BoldTextOn(eng::Object& o, std::string text, int size, eng::Vec2 box, eng::TextAnchor align) {
  eng::RectOf(o).SetSizeDelta(box);
  auto& t = o.AddComponent<eng::Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.fontStyle = eng::FontStyle::Bold;
  t.alignment = align;
  // A line wider than the box runs past its edges instead of wrapping.
  t.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
  Translated(t);
  return t;
}

}  // namespace cub
