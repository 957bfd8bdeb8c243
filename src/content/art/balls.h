#pragma once
// Bubble pictures, all kBallSize square with the sphere centred and a transparent margin.
#include "content/art/shape.h"
#include "platform/core/bitmap.h"

namespace cub::art {

inline constexpr int kBallSize = 128;
inline constexpr float kBallRadius = 61.f;

/// The shape that tells a colour apart without its hue (colour-blind symbols), centred on
/// `centre` and about `size` pixels from the centre to its tips: blue a diamond, green a
/// triangle, red a square, violet a star, yellow a cross, orange a heart.
Shape ColourSymbol(int colour, eng::Vec2 centre, float size);

/// A plain bubble; colour index 0..5 in palette order (blue .. orange); with its colour's
/// symbol in the middle unless `symbol` is false.
eng::Bitmap ColourBall(int colour, bool symbol = true);
/// The rainbow bubble (matches any colour): all six hues swirled under the gloss.
eng::Bitmap RainbowBall();
/// The unbreakable stone bubble.
eng::Bitmap StoneBall();
/// The breakable shell: a cracked, frosted glass case drawn over a plain bubble.
eng::Bitmap ShellOverlay();
/// A plain bubble of colour index 0..5 inside the shell: what a shell that opens into that
/// colour looks like.
eng::Bitmap ShelledBall(int colour, bool symbol = true);
/// A bubble of colour index 0..5 with a bear cub inside it (the symbol small on its rim).
eng::Bitmap CubBall(int colour, bool symbol = true);

enum class PowerIcon { Fire, Grow, Water, Triple };
/// A power-up bubble: a themed sphere with a gold ring and its icon.
eng::Bitmap PowerBall(PowerIcon icon);

}  // namespace cub::art
