#pragma once
// Every picture of the game, painted by our own code at start-up (no image files). The render
// backend uploads each one as a texture under its name. One palette (palette.h) for all.
//
// Name                      Size     Notes
// ball_<colour>             128x128  colour: blue green red violet yellow orange. Every ball_*
//                                    picture: sphere of radius 61 centred on (64, 64),
//                                    transparent corners. With colour symbols (ArtOptions) the
//                                    plain, shelled and cub bubbles carry their colour's shape.
// ball_rainbow              128x128  all six hues swirled
// ball_stone                128x128  unbreakable
// ball_shell                128x128  cracked glass case, an overlay drawn in front of a plain ball
// ball_shell_<colour>       128x128  a plain bubble of that colour inside the shell
// ball_cub_<colour>         128x128  complete bubble of that colour with a cub inside (one per
//                                    colour, no overlay needed)
// ball_fire, ball_grow,     128x128  power-up bubbles: themed sphere, gold ring, icon
// ball_water, ball_triple
// bear                      256x256  the big bear, sitting, feet near y 250
// cub                       96x112   a landed cub, head centre (48, 44)
// parachute                 128x120  canopy and lines; the lines meet the cub's paws at (43, 116)
//                                    and (85, 116)
// cub_parachute             128x168  parachute (placed at 0, 0) with the cub hanging below
// shadow                    64x24    soft ground shadow for characters
// cannon                    160x208  barrel pointing up; turn it about (80, 160)
// cannon_base               192x96   the stand under the cannon; (96, 20) sits under the breech
// wheel                     96x96    wooden wheel, centred
// leaf                      64x64    a green leaf
// star, star_empty          128x128  gold star / its dim slot, centred on (64, 68)
// gem                       96x96
// heart                     96x96
// lamp                      96x128   frame; the glass inside spans y 36..106
// lamp_fill                 96x128   the light filling that glass, near white for tinting; crop
//                                    from the bottom for the charge
// panel                     128x128  9-slice, border kPanelSlice (40) on every side
// ribbon                    384x96   header ribbon; text on the band y 14..66
// button_green, _orange,    192x80   bevelled buttons; 9-slice kButtonSlice (36) left and right
// button_blue
// button_round              96x96    round small button (blue)
// icon_close, icon_pause,   64x64    white glyphs with an ink outline, for buttons
// icon_plus, icon_swap
// bar_frame                 384x48   moves/score bar frame; the track is x 10..374, y 10..38
// bar_fill                  364x28   the track's fill (bar_frame's track alone); crop from the left
// marker_open               128x128  open level marker; number on the middle (radius 34)
// marker_locked             128x128  grey marker with a padlock
// marker_stars0..3          128x60   star row of a marker with 0..3 stars lit
// padlock                   64x64
// map_bg                    256x256  opaque meadow tile, repeats seamlessly in x and y
// map_tree                  128x160  leafy tree, trunk foot at (64, 150)
// map_pine                  96x160   pine, foot at (48, 152)
// map_bush                  96x64    bush with berries
// map_hill                  512x160  grassy mound fading into the meadow at its foot
// map_river                 256x160  river across, sandy banks; repeats in x; water y 40..120
// map_bridge                128x200  footbridge from above, planks across
// map_stone                 48x32    a stepping stone of the map's path
// map_cloud                 256x128  soft white cloud
// game_sky                  256x512  opaque sky of the level backdrop: gradient and faint bubbles;
//                                    copies side by side show no seam
// game_meadow               1664x256 the level's meadow, 26 x 4 units at 64 px a unit: the near meadow
//                                    (crest 2.55 units below the top) and the hill on the right of
//                                    the middle (crest 0.35 below the top) where freed cubs land
// game_ground               8x64     opaque ground under the meadow (a vertical gradient, stretched)
// aim_dot                   32x32    one aim-line dot, white for tinting
// aim_hint                  64x128   three upward chevrons, the launcher's hint while not aiming
// fx_burst                  128x128  pop ring and droplets, white for tinting
// fx_rainbow                128x128  rainbow ring with sparkles
// fx_lightning              64x256   vertical bolt
// fx_flame                  64x128   flame trail, head at the top
// fx_leaf                   48x48    glowing leaf for the grow effect
// fx_wave                   256x128  two breaking crests, 128 px apart (repeats in x)
// fx_glow                   128x128  soft rays, behind a celebrated star
// fx_sparkle                64x64    four-pointed sparkle
// button_disabled           192x80   grey face of a disabled button; slices as the buttons
// icon_sound, icon_music,   64x64    panel glyphs; icon_off is a red slash laid over another
// icon_map, icon_retry,
// icon_video, icon_off
// gift_box                  160x160  the level's gift box
// luck_wheel                512x512  the luck wheel; slices clockwise from the top match the
//                                    wheel's stop angles (panel_art.h)
// wheel_pointer             96x120   the wheel's pointer, tip down at (48, 110)
#include <string>
#include <utility>
#include <vector>

#include "platform/core/bitmap.h"

namespace cub::art {

/// What the player chose about the pictures.
struct ArtOptions {
  /// Every bubble colour also carries its shape (balls.h ColourSymbol) for colour-blind players.
  bool colourSymbols = true;
};

/// Paints every picture listed above, in that order; names are unique and the bytes are the same
/// on every call with the same options. Takes about a tenth of a second; call once at start-up.
std::vector<std::pair<std::string, eng::Bitmap>> BuildAll(const ArtOptions& options = {});

}  // namespace cub::art
