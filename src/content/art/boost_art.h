#pragma once
// The pictures of the boost bar beside the boosts' own (ball_rainbow, prize_aim, prize_extra):
// the check mark of a boost in use and the stock badge.
#include "platform/core/bitmap.h"

namespace cub::art {

/// A white tick on a green disc. 64x64.
eng::Bitmap CheckMark();
/// A red disc with a light rim, for the stock count. 64x64.
eng::Bitmap CountBadge();

}  // namespace cub::art
