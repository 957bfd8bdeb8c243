#pragma once
// The one look of every pop-up panel, for the panel templates: a dimmed backdrop over the whole
// canvas that swallows taps, a framed window (the 9-sliced wooden panel), a ribbon with the
// title, a round close button, and the bevelled buttons with their pressed and disabled looks.
// Units are canvas units of the panel canvases (540 x 960 reference); positions are of a
// widget's centre from the window's centre, y up. Every text is a key of the language tables
// and is shown translated.
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace eng {
class Button;
class Image;
class Object;
class Text;
class World;
}  // namespace eng

namespace cub::panel {

inline constexpr eng::Vec2 kCanvasReference{540, 960};
inline constexpr eng::Color kInkText = eng::Color::Hex(0x5A2D0C);
inline constexpr eng::Color kButtonText = eng::Color::Hex(0xFFFDF5);

enum class ButtonStyle { Green, Orange, Blue };

struct Frame {
  eng::Object* root = nullptr;      // the panel's root (stretched over its canvas)
  eng::Object* window = nullptr;    // the framed window that pops
  eng::Text* title = nullptr;       // on the ribbon
  eng::Button* close = nullptr;     // "Close", top right; null when asked for none
};

/// The panel's backdrop, window of `size`, ribbon with titleKey (none when empty) and close
/// button. The root is named `name` (the template's name, which the panel manager keeps).
Frame BuildFrame(eng::World& w, std::string name, std::string titleKey, eng::Vec2 size, bool withClose = true);

/// A bevelled button with a translated bold label.
eng::Button& Button(eng::Object& parent, std::string name, std::string labelKey, ButtonStyle style, eng::Vec2 at,
                    eng::Vec2 size = {210, 84});
/// A round blue button with a glyph picture ("icon_sound").
eng::Button& RoundButton(eng::Object& parent, std::string name, std::string_view icon, eng::Vec2 at, float size = 96);
/// A translated text.
eng::Text& Label(eng::Object& parent, std::string name, std::string key, int size, eng::Vec2 at, eng::Vec2 box,
                 eng::Color colour = kInkText, bool bold = true);
/// A picture of the generated library (no hits).
eng::Image& Picture(eng::Object& parent, std::string name, std::string_view picture, eng::Vec2 at, eng::Vec2 size);
/// "stars" with "Star1".."Star3": dim slots, each with a lit star "Lit" (hidden) on top.
eng::Object& StarRow(eng::Object& parent, eng::Vec2 at, float size, float spacing);

/// The sliced copy of a generated picture with 9-slice borders (made once, kept in the library).
std::string SlicedPictureName(eng::World& w, std::string_view picture, float left, float bottom, float right, float top);

}  // namespace cub::panel
