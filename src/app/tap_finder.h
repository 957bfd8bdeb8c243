#pragma once
// Where a player would tap a thing by name: the visible button whose object name or label key
// is the name, or a TapTarget of that name. Used by the script player (`tap NAME`) and the
// whole-game bot, which press and release the pointer there.
#include <optional>
#include <string>

#include "play/bot/pointer_gesture.h"  // WorldToScreen
#include "platform/core/math.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace cub {

/// The screen point (pixels, y up) of the named button or tap target, when a tap there reaches
/// it now: on the screen, not under another panel, not on a panel still popping open. Null
/// otherwise. With `within`, only buttons below that object count (one panel's own button).
std::optional<eng::Vec2> FindTapPoint(const eng::World& world, const std::string& name,
                                      const eng::Object* within = nullptr);

}  // namespace cub
