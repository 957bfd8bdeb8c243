#pragma once
// The bear beside the launcher and the cubs it rescues.
#include "platform/core/bitmap.h"

namespace cub::art {

/// The big bear sitting, facing the player, with a red scarf. 256x256, feet on y ~ 250.
eng::Bitmap Bear();
/// A cub standing (landed). 96x112, head centre at (48, 44).
eng::Bitmap CubStanding();
/// The parachute alone: striped canopy and lines meeting at the cub's paws (43,116), (85,116).
/// 128x120.
eng::Bitmap Parachute();
/// The freed cub hanging under its parachute: Parachute() at the top, the cub below. 128x168.
eng::Bitmap CubParachute();
/// A soft ground shadow for characters. 64x24.
eng::Bitmap GroundShadow();

}  // namespace cub::art
