#pragma once
// The one palette every generated picture is painted from, exported so that game code (floating
// score texts, tints) can use the same colours.
#include <array>
#include <string_view>

#include "platform/core/math.h"

namespace cub::art {

/// Three shades of one colour: lit side, body, shadow side and rim.
struct Hue {
  eng::Color light, base, dark;
};

inline constexpr int kBubbleColourCount = 6;

/// The bubble colours in the order of the game's colour values BLUE (1) .. ORANGE (6): index 0 is
/// blue, 1 green, 2 red, 3 violet, 4 yellow, 5 orange.
inline constexpr std::array<Hue, kBubbleColourCount> kBubbleHues{{
    {eng::Color::Hex(0x9BE2FF), eng::Color::Hex(0x2E8FF5), eng::Color::Hex(0x1240A8)},
    {eng::Color::Hex(0xC8F58A), eng::Color::Hex(0x3FC43A), eng::Color::Hex(0x12752A)},
    {eng::Color::Hex(0xFFA9A0), eng::Color::Hex(0xF0323F), eng::Color::Hex(0x9C0F2C)},
    {eng::Color::Hex(0xEDB8FF), eng::Color::Hex(0xA24DE0), eng::Color::Hex(0x561B99)},
    {eng::Color::Hex(0xFFF8B0), eng::Color::Hex(0xFFD21F), eng::Color::Hex(0xD98A00)},
    {eng::Color::Hex(0xFFD199), eng::Color::Hex(0xFF8A1F), eng::Color::Hex(0xC24A06)},
}};

/// Names used in picture names ("ball_blue", "ball_cub_red"), in the same order.
inline constexpr std::array<std::string_view, kBubbleColourCount> kBubbleColourNames{
    "blue", "green", "red", "violet", "yellow", "orange"};

/// The six body colours in the same order (floating score texts use these).
std::array<eng::Color, kBubbleColourCount> BubblePalette();
/// Body colour for a game colour value 1..6 (BLUE..ORANGE); white for any other value.
eng::Color BubbleColour(int itemColor);

/// Colours shared by the interface pictures.
namespace ui {
inline constexpr eng::Color kInk = eng::Color::Hex(0x4A2513);        // outlines, dark brown
inline constexpr eng::Color kCream = eng::Color::Hex(0xFFF5DC);      // panel inside
inline constexpr eng::Color kCreamShade = eng::Color::Hex(0xF3DDB0);
inline constexpr eng::Color kWood = eng::Color::Hex(0xE0913F);       // panel frame
inline constexpr eng::Color kWoodLight = eng::Color::Hex(0xFFC46B);
inline constexpr eng::Color kWoodDark = eng::Color::Hex(0xA4561C);
inline constexpr eng::Color kGold = eng::Color::Hex(0xFFC928);
inline constexpr eng::Color kGoldLight = eng::Color::Hex(0xFFF39A);
inline constexpr eng::Color kGoldDark = eng::Color::Hex(0xD97A00);
inline constexpr eng::Color kFur = eng::Color::Hex(0xB8733A);        // bear fur
inline constexpr eng::Color kFurLight = eng::Color::Hex(0xE0A56A);
inline constexpr eng::Color kFurDark = eng::Color::Hex(0x7A431C);
inline constexpr eng::Color kMuzzle = eng::Color::Hex(0xFBE3C0);
inline constexpr eng::Color kBlush = eng::Color::Hex(0xFF8C8C);
inline constexpr eng::Color kSlate = eng::Color::Hex(0x8C97A8);      // stone, locks, empty slots
inline constexpr eng::Color kSlateLight = eng::Color::Hex(0xC9D2DE);
inline constexpr eng::Color kSlateDark = eng::Color::Hex(0x4E586A);
inline constexpr eng::Color kLeaf = eng::Color::Hex(0x5BCB3C);
inline constexpr eng::Color kLeafLight = eng::Color::Hex(0xB9F27A);
inline constexpr eng::Color kLeafDark = eng::Color::Hex(0x23803A);
inline constexpr eng::Color kWater = eng::Color::Hex(0x3EC6FF);
inline constexpr eng::Color kWaterLight = eng::Color::Hex(0xC8F3FF);
inline constexpr eng::Color kWaterDark = eng::Color::Hex(0x1170C9);
inline constexpr eng::Color kFlame = eng::Color::Hex(0xFF6A1A);
inline constexpr eng::Color kFlameLight = eng::Color::Hex(0xFFE45C);
inline constexpr eng::Color kFlameDark = eng::Color::Hex(0xD4220F);
}  // namespace ui

}  // namespace cub::art
