#pragma once
// Level map pictures: level markers, their stars, the padlock and the ground tile.
#include "platform/core/bitmap.h"

namespace cub::art {

/// An open level marker: a glossy orange badge in a gold ring; the level number is drawn by the
/// game on the middle (radius 34 round (64, 64)). 128x128.
eng::Bitmap MarkerOpen();
/// A locked marker: a grey badge with a padlock. 128x128.
eng::Bitmap MarkerLocked();
/// A marker's star row for `stars` (0..3) of three, in an arc; place its bottom on the top of the
/// marker. 128x60.
eng::Bitmap MarkerStars(int stars);
/// A padlock. 64x64.
eng::Bitmap Padlock();
/// A seamless meadow tile for the map background (repeats in x and y). 256x256, opaque.
eng::Bitmap MapBackground();
/// The level's backdrop: a sky gradient with soft floating bubbles and a meadow rim at the foot.
/// The level backdrop in layers: the sky with faint bubbles (copies side by side), the meadow
/// with the hill where freed cubs land, and the ground below it.
eng::Bitmap GameSky();
eng::Bitmap GameMeadow();
eng::Bitmap GameGround();

}  // namespace cub::art
