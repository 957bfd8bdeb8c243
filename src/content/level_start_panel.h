#pragma once
// The level start panel's component on its template (tag PlayMenu): UiMenuPlay with its
// widgets, its buttons, the gift box's idle and opening animations and the glow behind an
// opening box.
namespace cub {

void RegisterLevelStartPanel();

}  // namespace cub
