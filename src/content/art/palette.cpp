/*
 * Hands out the body shade of the shared bubble hues, either as a list or through a 1-based value
 * shifted to the 0-based table.
 */
#include "content/art/palette.h"

namespace cub::art {

std::array<eng::Color, kBubbleColourCount> BubblePalette() {
  std::array<eng::Color, kBubbleColourCount> out;
  for (int i = 0; i < kBubbleColourCount; ++i) out[i] = kBubbleHues[i].base;
  return out;
}

eng::Color BubbleColour(int itemColor) {
  if (itemColor < 1 || itemColor > kBubbleColourCount) return eng::Color::White();
  return kBubbleHues[itemColor - 1].base;
}

}  // namespace cub::art
