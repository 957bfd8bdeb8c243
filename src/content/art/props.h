#pragma once
// The launcher and the small pictures of goods and rewards.
#include "platform/core/bitmap.h"

namespace cub::art {

/// The cannon barrel pointing straight up, turning about its breech at (80, 160). 160x208.
eng::Bitmap Cannon();
/// The cannon's wooden stand (does not turn); its top middle (96, 20) sits under the breech.
/// 192x96.
eng::Bitmap CannonBase();
/// A wooden wheel with spokes, centred. 96x96.
eng::Bitmap Wheel();
/// A gold star, or its dim empty slot. 128x128, centred.
eng::Bitmap StarPicture(bool filled);
/// The gem (the game's currency). 96x96.
eng::Bitmap Gem();
/// A life. 96x96.
eng::Bitmap HeartPicture();
/// A green leaf. 64x64.
eng::Bitmap LeafPicture();
/// The lamp: gold cap and base round a glass whose inside spans y 36..106. 96x128.
eng::Bitmap Lamp();
/// The lamp's light, exactly filling its glass (y 36..106), near white so that it can be tinted
/// with the lamp's bubble colour and cropped from the bottom for the charge. 96x128.
eng::Bitmap LampFill();

}  // namespace cub::art
