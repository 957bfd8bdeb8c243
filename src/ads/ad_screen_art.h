#pragma once
// The pictures of the stand-in's full-screen ad, generated once into the world's picture
// library: a rounded card (white, tinted by its image colour), a sunburst that turns behind
// the card's figure, a progress track, the close button's disc. Missing library (a bare test world): nothing is added
// and the screen draws plain rectangles.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/bitmap.h"

namespace eng {
class World;
}

namespace cub::ad_art {

inline constexpr const char* kCard = "ad_card";
inline constexpr const char* kRays = "ad_rays";
inline constexpr const char* kPill = "ad_pill";
inline constexpr const char* kDisc = "ad_disc";

/// A rounded rectangle with a soft edge and a gentle top-to-bottom shade.
eng::Bitmap Card(int width, int height, int radius);
/// Alternating translucent rays from the centre, fading out towards the rim.
eng::Bitmap Rays(int size, int rays);
/// A fully rounded bar (a capsule), for the progress track and its fill.
eng::Bitmap Pill(int width, int height);

/// A filled circle with a soft edge, for the close cross's button.
eng::Bitmap Disc(int size);

using Painted = std::vector<std::pair<std::string, eng::Bitmap>>;

/// Every picture Register adds, painted, by name.
Painted PaintAll();
/// Whether `name` is one of the pictures above.
bool IsAdPicture(std::string_view name);
/// Pictures painted before (read back from the on-disk content cache) that Register adds
/// instead of painting them again; kept for the rest of the process.
void KeepPainted(Painted pictures);

/// Adds the pictures above to the world's library unless they are there already.
void Register(eng::World& w);

}  // namespace cub::ad_art
