#pragma once
// The level map's scenery: trees, bushes, hills, the river with its bridge, the path's stepping
// stones and the clouds drifting over it. Pictures are seen from slightly above, lit from the
// upper left like the rest of the game; the map scene places them in the world.
#include "platform/core/bitmap.h"

namespace cub::art {

/// A round leafy tree with its trunk and ground shadow; the trunk's foot at (64, 150). 128x160.
eng::Bitmap MapTree();
/// A pine; its foot at (48, 152). 96x160.
eng::Bitmap MapPine();
/// A low bush with a few berries. 96x64.
eng::Bitmap MapBush();
/// A soft grassy mound, widest along its foot (y 150). 512x160.
eng::Bitmap MapHill();
/// A stretch of river running across, with sandy banks; repeats seamlessly in x. The water
/// spans y 40..120. 256x160.
eng::Bitmap MapRiver();
/// A wooden footbridge seen from above, its planks across, spanning y 0..200 (the river and
/// its banks). 128x200.
eng::Bitmap MapBridge();
/// One stepping stone of the path. 48x32.
eng::Bitmap MapStone();
/// A soft white cloud, lighter at its edges. 256x128.
eng::Bitmap MapCloud();

}  // namespace cub::art
