#pragma once
// Bubble pictures, all kBallSize square with the sphere centred and a transparent margin.
#include "platform/core/bitmap.h"

namespace cub::art {

inline constexpr int kBallSize = 128;
inline constexpr float kBallRadius = 61.f;

/// A plain bubble; colour index 0..5 in palette order (blue .. orange).
eng::Bitmap ColourBall(int colour);
/// The rainbow bubble (matches any colour): all six hues swirled under the gloss.
eng::Bitmap RainbowBall();
/// The unbreakable stone bubble.
eng::Bitmap StoneBall();
/// The breakable shell: a cracked, frosted glass case drawn over a plain bubble.
eng::Bitmap ShellOverlay();
/// A plain bubble of colour index 0..5 inside the shell: what a shell that opens into that
/// colour looks like.
eng::Bitmap ShelledBall(int colour);
/// A bubble of colour index 0..5 with a bear cub inside it.
eng::Bitmap CubBall(int colour);

enum class PowerIcon { Fire, Grow, Water, Triple };
/// A power-up bubble: a themed sphere with a gold ring and its icon.
eng::Bitmap PowerBall(PowerIcon icon);

}  // namespace cub::art
