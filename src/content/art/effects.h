#pragma once
// Effect pictures for particles and flashes. Those meant to be tinted (burst, aim dot, glow,
// sparkle) are near white.
#include "platform/core/bitmap.h"

namespace cub::art {

/// Pop burst: a ring with droplets flying out; white for tinting. 128x128.
eng::Bitmap Burst();
/// The rainbow bubble's burst: a rainbow ring with sparkles. 128x128.
eng::Bitmap RainbowBurst();
/// A lightning bolt from top to bottom with a cyan glow. 64x256.
eng::Bitmap Lightning();
/// A flame trail: hot head at the top, tail fading downwards. 64x128.
eng::Bitmap FlameTrail();
/// A small glowing leaf for the grow effect. 48x48.
eng::Bitmap EffectLeaf();
/// A water wave crest with foam and drops, moving right. 256x128.
eng::Bitmap WaterWave();
/// A soft glow with rays (drawn behind a celebrated star). 128x128.
eng::Bitmap Glow();
/// A four-pointed sparkle. 64x64.
eng::Bitmap Sparkle();
/// One dot of the aim line; white for tinting. 32x32.
eng::Bitmap AimDot();
/// Three upward chevrons over the launcher while the player is not aiming.
eng::Bitmap AimHint();

}  // namespace cub::art
