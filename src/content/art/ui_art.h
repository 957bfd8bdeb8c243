#pragma once
// Interface pictures: panels, ribbon, buttons, the score bar and button icons.
#include "platform/core/bitmap.h"

namespace cub::art {

/// Cut-in of the panel's 9-slice border on every side (px).
inline constexpr int kPanelSlice = 40;
/// Cut-in of the buttons' 9-slice border left and right (the height is not stretched).
inline constexpr int kButtonSlice = 36;

/// The rounded wooden panel with a cream inside. 128x128, 9-slice with kPanelSlice.
eng::Bitmap Panel();
/// The header ribbon, red with folded ends; text goes on the middle band (y 14..66). 384x96.
eng::Bitmap Ribbon();
enum class ButtonColour { Green, Orange, Blue };
/// A rounded button with a bevel and a lip. 192x80; the face is y 4..68, the lip below.
eng::Bitmap Button(ButtonColour colour);
/// A round small button (blue) with the same bevel. 96x96.
eng::Bitmap RoundButton();
/// The moves/score bar frame with a dark track at x 10..374, y 10..38. 384x48.
eng::Bitmap BarFrame();
/// The bar's fill exactly covering the frame's track; crop from the left for the amount. 384x48.
eng::Bitmap BarFill();

enum class Icon { Close, Pause, Plus, Swap };
/// A white button glyph with an ink outline. 64x64.
eng::Bitmap IconPicture(Icon icon);

}  // namespace cub::art
