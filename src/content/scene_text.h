#pragma once
// The bold label the game's scenes put on their counters, banners and messages.
#include <string>

#include "platform/core/math.h"
#include "platform/render/text.h"

namespace eng {
class Object;
}

namespace cub {

/// Adds a bold text of `size` points filling a box (in canvas units) on o; lines may run past
/// the box sideways rather than wrap. The text is a key of the language tables: it is shown
/// translated (LangText).
eng::Text& BoldTextOn(eng::Object& o, std::string text, int size, eng::Vec2 box, eng::TextAnchor align);

}  // namespace cub
