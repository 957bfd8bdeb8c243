#pragma once
// The map screen's buttons (UiMapMain): the luck wheel and the gem video under the goods bar,
// the life shop's "+" on the lives pill, the settings in the lower left corner. Tap names (for
// `--script`): "Wheel", "FreeGems", "LifeShop", "Settings".
namespace eng {
class World;
}

namespace cub {

/// Builds the buttons on a screen canvas of their own, over the map and under its panels; the
/// lives pill ("GoodsBar/Lives") gets the "+" when the goods bar exists.
void BuildMapButtons(eng::World& w);

}  // namespace cub
