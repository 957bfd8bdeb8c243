#pragma once
// The interrupting menus' content: the components of the pause, settings and tutorial panels
// (bound to their templates' widgets), and the menu holder with the back key's yes/no question
// in both scenes.
namespace cub {

/// Distance between the round buttons of the pause and settings rows, canvas units.
inline constexpr float kMenuRowSpacing = 108;

/// Registers the panel components and the scenes' menu holder part (idempotent).
void RegisterMenusContent();

}  // namespace cub
