#pragma once
// The components of the notices, the shops and the luck wheel, given to their panel templates:
// each finds its widgets by the template's names and binds its buttons.
namespace cub {

/// Registers the panel components of Notice, NoticeLittle, MenuLifeShop, BoostShop and
/// LuckPlate (before the first panel is built).
void RegisterShopPanels();

}  // namespace cub
