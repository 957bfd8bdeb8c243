#pragma once
// The menu holder's yes/no question, built on a scene's "MenuManager" object: a dimmed backdrop
// and a small window with the question, "No" and "Yes". The game scene gets a holder of its own
// (a screen canvas over the panels); the map adds the question to its holder.
namespace eng {
class Object;
class World;
}  // namespace eng

namespace cub {

/// The canvas order of the question: over every panel.
inline constexpr int kConfirmationCanvasOrder = 40;

/// Puts a MenuManager with its Confirmation (hidden) on `holder`; `congratulations` is the
/// map's congratulations menu, when there is one.
void AddMenuHolder(eng::World& w, eng::Object& holder, eng::Object* congratulations = nullptr);

}  // namespace cub
