/*
 * Translates between layer names and numbers through one fixed table, in which a name's position
 * is its layer number and an empty string marks an unnamed layer.
 */
#include "platform/core/layers.h"

#include <array>

namespace eng {
namespace {
constexpr std::array<std::string_view, 32> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "", "Ball", "Mesh", "Border", "", "Falling", "", "",
    "", "NewBall", "", "", "", "", "", "",
    "", "", "", "", "", "", "", ""};
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot, layer 3.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  return layer >= 0 && layer < 32 ? std::string(kNames[layer]) : std::string();
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m = 0;
  // An unknown name gives -1, which Mask turns into 0. "Ball" and "Mesh" give 512 | 1024 = 1536.
  for (auto n : names) m |= Mask(NameToLayer(n));
  return m;
}

}  // namespace eng
