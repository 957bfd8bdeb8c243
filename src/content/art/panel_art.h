#pragma once
// Pictures of the pop-up panels beyond the shared frame and buttons of ui_art.h: the disabled
// button face, the panel glyphs, the gift box, and the luck wheel with its pointer.
#include "platform/core/bitmap.h"

namespace cub::art {

/// The disabled face of the bevelled buttons (grey). 192x80, same slices as Button().
eng::Bitmap ButtonDisabled();

enum class PanelIcon { Sound, Music, Map, Retry, Video, Off, Settings };
/// A white panel glyph with an ink outline (Off: a red slash to lay over another). 64x64.
eng::Bitmap PanelIconPicture(PanelIcon icon);

enum class PrizeIcon { Aim, Extra };
/// A boost's picture for notices and shops: the wheel's glyph of the prize drawn large on a round
/// badge (the aiming guide on blue, the extra bubble on gold). 128x128, centred.
eng::Bitmap PrizePicture(PrizeIcon icon);

/// A wrapped present with a bow. 160x160, bottom of the box at y 150.
eng::Bitmap GiftBox();

/// The luck wheel, 512x512, centred. Its slices, clockwise from the top (the pointer), cover the
/// stop angles of the wheel's prizes: [345, 45) rainbow, [45, 75) aim, [75, 135) extra bubble,
/// [135, 165) 10 gems, [165, 225) 2 extra bubbles, [225, 255) 2 rainbows, [255, 315) 2 aims,
/// [315, 345) 50 gems. A wheel turned by a (anticlockwise) shows the slice of a at the top.
eng::Bitmap LuckWheel();
/// The pointer over the wheel's top, tip down at (48, 110). 96x120.
eng::Bitmap WheelPointer();

}  // namespace cub::art
