#pragma once
// The colour component of every bubble: recolours it to the first plain kind of a colour, gives
// it a random level colour, and clears away bubbles that fell off the field.
#include <string>
#include <vector>

#include "field/item_enums.h"
#include "platform/core/component.h"

namespace cub {

class ColorManager : public eng::Component {
 public:
  static constexpr float kLostHeight = -16.f;

  ItemColor BallType = ItemColor::BLUE;  // the colour last set through SetColor
  std::vector<std::string> sprites;      // pictures per colour (content)
  std::vector<std::string> extraSprites;
  int color = 0;

  /// Logs "Replace color <name>", makes the bubble the first Simple kind of color and sets its
  /// originalColor to that kind's colour.
  void SetColor(ItemColor c);
  /// Removes the bubble's attached objects and gives it a random level colour.
  void ChangeRandomColor();
  /// Destroys the bubble once it has fallen to -16 or lower with no parent.
  void Update() override;
};

}  // namespace cub
