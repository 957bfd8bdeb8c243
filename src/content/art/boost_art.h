#pragma once
// The pictures of the boost bar: the super aim's and the broader vision's icons, the check mark
// of a boost in use and the stock badge.
#include "platform/core/bitmap.h"

namespace cub::art {

/// A sight: a ring with cross hairs and a dotted path bouncing off a wall. 96x96.
eng::Bitmap BoostAimIcon();
/// An eye, wide open, with a bubble for its iris. 96x96.
eng::Bitmap BoostVisionIcon();
/// A white tick on a green disc. 64x64.
eng::Bitmap CheckMark();
/// A red disc with a light rim, for the stock count. 64x64.
eng::Bitmap CountBadge();

}  // namespace cub::art
