#pragma once
// The components of the notices, the shops and the luck wheel, given to their panel templates,
// and the map's shop buttons' wiring.
namespace cub {

/// Registers the panel components of Notice, NoticeLittle, MenuLifeShop, BoostShop and
/// LuckPlate (before the first panel is built).
void RegisterShopPanels();

}  // namespace cub
