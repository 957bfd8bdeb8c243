#pragma once
// The 32 object layers, with names. A layer mask is a bit set: layer 9 is mask 512.
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

using LayerMask = std::uint32_t;

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kBall = 9;      // bubbles in the field
inline constexpr int kMesh = 10;     // grid cells
inline constexpr int kBorder = 11;   // side walls and top border
inline constexpr int kFalling = 13;  // bubbles that were cut off and fall
inline constexpr int kNewBall = 17;  // the launcher's bubbles
inline constexpr LayerMask kAll = 0xFFFFFFFFu;
}  // namespace layers

class Layers {
 public:
  /// Mask of one layer.
  static constexpr LayerMask Mask(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
  /// Layer number for a name, or -1.
  static int NameToLayer(std::string_view name);
  /// Name of a layer, "" for an unnamed one.
  static std::string LayerToName(int layer);
  /// Mask of several named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
