/*
 * Builds the list of named pictures by calling one painter for each entry and appending the
 * result, so the order of the calls is the order of the list. Entries that come in families are
 * made in loops, where one index picks both the name and the picture. The colour-symbol option
 * reaches only the plain, shelled and cub bubbles; the other painters take no option.
 */
#include "content/art/art_library.h"

#include "content/art/balls.h"
#include "content/art/boost_art.h"
#include "content/art/creatures.h"
#include "content/art/effects.h"
#include "content/art/map_art.h"
#include "content/art/map_scenery.h"
#include "content/art/panel_art.h"
#include "content/art/props.h"
#include "content/art/ui_art.h"
#include "content/art/palette.h"

namespace cub::art {

std::vector<std::pair<std::string, eng::Bitmap>> BuildAll(const ArtOptions& options) {
  const bool sym = options.colourSymbols;
  std::vector<std::pair<std::string, eng::Bitmap>> out;
  // Nothing here looks for a name already in the list, so uniqueness rests on the literals below
  // and on kBubbleColourNames holding distinct names.
  auto add = [&out](std::string name, eng::Bitmap bm) { out.emplace_back(std::move(name), std::move(bm)); };
  // The same index picks the name here and the hue and symbol inside ColourBall, so the name table
  // and kBubbleHues must keep one order; otherwise a picture would carry another colour's name.
  for (int i = 0; i < kBubbleColourCount; ++i) add("ball_" + std::string(kBubbleColourNames[i]), ColourBall(i, sym));
  add("ball_rainbow", RainbowBall());
  add("ball_stone", StoneBall());
  // The bare shell has no colour and no symbol. The shelled balls that follow have the same shell
  // already painted over a bubble.
  add("ball_shell", ShellOverlay());
  // A loop of its own, not merged with the one above, so that each family stays together in the
  // list.
  for (int i = 0; i < kBubbleColourCount; ++i) add("ball_shell_" + std::string(kBubbleColourNames[i]), ShelledBall(i, sym));
  for (int i = 0; i < kBubbleColourCount; ++i) add("ball_cub_" + std::string(kBubbleColourNames[i]), CubBall(i, sym));
  add("ball_fire", PowerBall(PowerIcon::Fire));
  add("ball_grow", PowerBall(PowerIcon::Grow));
  add("ball_water", PowerBall(PowerIcon::Water));
  add("ball_triple", PowerBall(PowerIcon::Triple));
  add("bear", Bear());
  add("cub", CubStanding());
  add("parachute", Parachute());
  add("cub_parachute", CubParachute());
  add("shadow", GroundShadow());
  add("cannon", Cannon());
  add("cannon_base", CannonBase());
  add("wheel", Wheel());
  add("leaf", LeafPicture());
  add("star", StarPicture(true));
  add("star_empty", StarPicture(false));
  add("gem", Gem());
  add("heart", HeartPicture());
  add("lamp", Lamp());
  add("lamp_fill", LampFill());
  add("panel", Panel());
  add("ribbon", Ribbon());
  add("button_green", Button(ButtonColour::Green));
  add("button_orange", Button(ButtonColour::Orange));
  add("button_blue", Button(ButtonColour::Blue));
  add("button_round", RoundButton());
  add("bar_frame", BarFrame());
  add("bar_fill", BarFill());
  add("icon_close", IconPicture(Icon::Close));
  add("icon_pause", IconPicture(Icon::Pause));
  add("icon_plus", IconPicture(Icon::Plus));
  add("icon_swap", IconPicture(Icon::Swap));
  add("marker_open", MarkerOpen());
  add("marker_locked", MarkerLocked());
  // The bound is inclusive: 0 to 3 gives four pictures, marker_stars0 being the row with no star
  // lit.
  for (int i = 0; i <= 3; ++i) add("marker_stars" + std::to_string(i), MarkerStars(i));
  add("padlock", Padlock());
  add("map_bg", MapBackground());
  add("map_tree", MapTree());
  add("map_pine", MapPine());
  add("map_bush", MapBush());
  add("map_hill", MapHill());
  add("map_river", MapRiver());
  add("map_bridge", MapBridge());
  add("map_stone", MapStone());
  add("map_cloud", MapCloud());
  add("game_sky", GameSky());
  add("game_meadow", GameMeadow());
  add("game_ground", GameGround());
  add("aim_dot", AimDot());
  add("aim_hint", AimHint());
  add("fx_burst", Burst());
  add("fx_rainbow", RainbowBurst());
  add("fx_lightning", Lightning());
  add("fx_flame", FlameTrail());
  add("fx_leaf", EffectLeaf());
  add("fx_wave", WaterWave());
  add("fx_glow", Glow());
  add("fx_sparkle", Sparkle());
  add("button_disabled", ButtonDisabled());
  // These icons come from a second enum and painter but share the "icon_" prefix with the four
  // above, so a new name must be free in both groups.
  add("icon_sound", PanelIconPicture(PanelIcon::Sound));
  add("icon_music", PanelIconPicture(PanelIcon::Music));
  add("icon_map", PanelIconPicture(PanelIcon::Map));
  add("icon_retry", PanelIconPicture(PanelIcon::Retry));
  add("icon_video", PanelIconPicture(PanelIcon::Video));
  add("icon_off", PanelIconPicture(PanelIcon::Off));
  add("icon_settings", PanelIconPicture(PanelIcon::Settings));
  add("gift_box", GiftBox());
  add("prize_aim", PrizePicture(PrizeIcon::Aim));
  add("prize_extra", PrizePicture(PrizeIcon::Extra));
  add("luck_wheel", LuckWheel());
  add("wheel_pointer", WheelPointer());
  add("icon_check", CheckMark());
  add("badge_count", CountBadge());
  return out;
}

}  // namespace cub::art
